#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/menus.h"
#include "platform/std_controls.h"

// What a backend's native widgets show of the components, read back from the widgets themselves. Texts are UTF-8 as
// the user reads them (a caption's "&&" is one "&").
class TNativeProbe {
 public:
  virtual ~TNativeProbe() = default;
  // Lets the native side take what the layer did: its events, its deferred steps, the window's settling.
  virtual void Settle(unsigned milliseconds) = 0;
  // A form's title, a control's caption, a menu item's text.
  virtual std::string Text(const TComponent& component) = 0;
  // A radio button's, a check box's or a menu item's mark.
  virtual bool Checked(const TComponent& component) = 0;
  virtual std::vector<std::string> Rows(const TListBox& list) = 0;
  virtual int SelectedRow(const TListBox& list) = 0;
  virtual int TopRow(const TListBox& list) = 0;
  // The name of the component whose widget has the keyboard focus, "" for none.
  virtual std::string Focused(const TForm& form) = 0;
  // The window frame's top left corner on the screen.
  virtual std::pair<int, int> Corner(const TForm& form) = 0;
  virtual bool HasCaptionBar(const TForm& form) = 0;
  virtual bool StaysOnTop(const TForm& form) = 0;
  // The hint that shows over the control, "" for none.
  virtual std::string Hint(const TControl& control) = 0;
  virtual bool Enabled(const TControl& control) = 0;
  // Shown on the screen: it and every parent.
  virtual bool Visible(const TControl& control) = 0;
  // The colour the window shows at a point of the control, in the control's pixels.
  virtual TColor ColorAt(const TControl& control, int x, int y) = 0;

  // The user's input on the native widgets, as the window system would deliver it.
  // A press and release of the left button in the control's middle.
  virtual void Click(const TControl& control) = 0;
  // The list's scroll bar dragged so that the row is at the top.
  virtual void ScrollTo(const TListBox& list, int top) = 0;
  // The Down arrow pressed on the list, which has the focus.
  virtual void PressDown(const TListBox& list) = 0;
};

// A small form of every kind that shows something.
class TContractForm : public TForm {
 public:
  explicit TContractForm(TComponent* owner);

  TLabel* Heading;
  TListBox* List;
  TGroupBox* Group;
  TRadioButton* First;
  TRadioButton* Second;
  TCheckBox* Check;
  TPanel* Panel;
  TMainMenu* Menu;
  TMenuItem* File;
  TMenuItem* Fixed;
};

// The failures of one case, each with what was asked.
class TContractCheck {
 public:
  template <typename Value>
  void Equal(const Value& got, const Value& wanted, const std::string& what) {
    if (got == wanted) return;
    std::ostringstream failure;
    failure << what << ": got " << Shown(got) << ", wanted " << Shown(wanted);
    failures.push_back(failure.str());
  }

  std::vector<std::string> failures;

 private:
  template <typename Value>
  static std::string Shown(const Value& value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }
  static std::string Shown(const std::string& value) { return "\"" + value + "\""; }
  static std::string Shown(const std::vector<std::string>& rows);
  static std::string Shown(const std::pair<int, int>& at);
};

// One case: the layer does something to the form, and the probe reads what the native side shows.
struct TContractCase {
  const char* name;
  void (*run)(TContractForm& form, TNativeProbe& probe, TContractCheck& check);
};

// The one table of cases that every backend's contract test runs.
const std::vector<TContractCase>& ContractCases();

// The peer that the backend made for a component, through a test's wrapper (TBrokenBackend).
const TPeer* NativePeer(const TComponent& component);
