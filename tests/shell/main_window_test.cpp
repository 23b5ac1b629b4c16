#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.h"

namespace {

struct ControlRow {
  const char* name;
  const char* parent;
  int left, top, width, height;
  TColor text, background;
  const char* face;
  int fontHeight;
  bool bold;
  const char* caption;
};

class MainWindow : public ::testing::Test {
 protected:
  THeadlessProgram program;
  TForm1& form = program.Start();
};

TEST_F(MainWindow, ComponentsStandWhereTheDesignPutsThem) {
  const std::vector<ControlRow> rows{
      // As wide as its caption, which the headless peer measures seven pixels a bold character.
      {"Label1", "Form1", 5, 4, 140, 16, clLime, clGreen, "Arial", -13, true, "Chr    Codice Keypad"},
      {"Panel1", "Form1", 0, 108, 153, 85, clWindowText, clNone, "System", -13, false, "Panel1"},
      {"ListBox1", "Form1", 2, 23, 149, 76, clWhite, clBlack, "Terminal", -16, false, ""},
      {"GroupBox1", "Form1", 2, 111, 148, 80, clYellow, clTeal, "Arial", -13, true, " Caratteri "},
      {"RadioButton1", "GroupBox1", 6, 21, 100, 17, clYellow, clTeal, "Arial", -13, true, "Tutti"},
      {"CheckBox1", "GroupBox1", 6, 52, 121, 25, clYellow, clTeal, "Arial", -13, true, "Solo Stampabili"},
      {"RadioButton3", "GroupBox1", 74, 21, 69, 17, clLime, clTeal, "Arial", -13, true, "Euro \x80"},
      {"RadioButton2", "GroupBox1", 6, 37, 106, 17, clYellow, clTeal, "Arial", -13, true, "Solo Estesi"},
  };
  std::vector<std::string> order;
  for (const TComponent* component : form.Components()) {
    if (dynamic_cast<const TControl*>(component)) order.push_back(component->Name());
  }
  std::vector<std::string> expectedOrder;
  for (const ControlRow& row : rows) {
    expectedOrder.push_back(row.name);
    SCOPED_TRACE(row.name);
    const TControl* control = nullptr;
    for (const TComponent* component : form.Components()) {
      if (component->Name() == row.name) control = dynamic_cast<const TControl*>(component);
    }
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Parent()->Name(), row.parent);
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    EXPECT_EQ(control->Width(), row.width);
    EXPECT_EQ(control->Height(), row.height);
    EXPECT_EQ(control->Font().Color(), row.text);
    EXPECT_EQ(control->Color(), row.background);
    EXPECT_EQ(control->Font().Name(), row.face);
    EXPECT_EQ(control->Font().Height(), row.fontHeight);
    EXPECT_EQ(control->Font().Bold(), row.bold);
    EXPECT_EQ(control->Caption(), row.caption);
  }
  EXPECT_EQ(order, expectedOrder) << "creation order is stacking order";
  EXPECT_EQ(form.Label1->FocusControl(), form.ListBox1) << "the heading names the list";
}

TEST_F(MainWindow, MenuHasTheDesignedTreeAndTheMarksOfAFirstStart) {
  struct ItemRow {
    const TMenuItem* item;
    const char* caption;
    const TMenuItem* parent;
    bool checked;
    bool takesCheckMark;
  };
  const std::vector<ItemRow> rows{
      {form.File1, "File", nullptr, false, false},
      {form.Esci1, "Esci", form.File1, false, false},
      {form.Opzioni1, "Opzioni", nullptr, false, false},
      {form.OnTop1, "Lingue...", form.Opzioni1, false, false},
      {form.Italiano1, "Italiano", form.OnTop1, true, true},
      {form.English1, "English", form.OnTop1, false, true},
      {form.Inprimopiano1, "In primo piano", form.Opzioni1, true, true},
      {form.VediBarra1, "Muovibile", form.Opzioni1, false, true},
      {form.Suggerimento1, "Vedi consiglio...", form.Opzioni1, true, true},
      {form.NascondiFiltri1, "Nascondi Filtri...", form.Opzioni1, false, true},
      {form.Info1, "Info...", nullptr, false, false},
  };
  for (const ItemRow& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(row.item->Caption(), row.caption);
    EXPECT_EQ(row.item->ParentItem(), row.parent);
    EXPECT_EQ(row.item->Checked(), row.checked);
    EXPECT_EQ(row.item->Checkable(), row.takesCheckMark);
  }
  EXPECT_EQ(form.MainMenu1->Items(), (std::vector<TMenuItem*>{form.File1, form.Opzioni1, form.Info1}));
  EXPECT_EQ(form.Opzioni1->Items(), (std::vector<TMenuItem*>{form.OnTop1, form.Inprimopiano1, form.VediBarra1,
                                                             form.Suggerimento1, form.NascondiFiltri1}));
}

TEST_F(MainWindow, OpensAgainstTheTopRightCornerWithoutCaptionBarAndWithTheHintOn) {
  EXPECT_EQ(form.Caption(), "ASCII Runetab");
  EXPECT_EQ(Application->Title(), "ASCII Runetab - 32 bit");
  EXPECT_EQ(form.BorderStyle(), bsNone);
  EXPECT_EQ(form.Top(), 0);
  // The headless screen is 1024 wide.
  EXPECT_EQ(form.Left(), 1024 - form.ClientWidth());
  EXPECT_EQ(form.Color(), clGreen);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.ListBox1->ShowHint());
  EXPECT_EQ(form.ListBox1->Hint(),
            "Nel tuo documento, tieni premuto <ALT> mentre digiti il codice numerico con il keypad...");
  EXPECT_EQ(form.Timer1->Interval(), 20000u);
  EXPECT_FALSE(form.Timer1->Enabled());
}

}  // namespace
