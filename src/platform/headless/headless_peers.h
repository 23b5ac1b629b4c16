#pragma once

#include <string>
#include <vector>

#include "platform/peers.h"

class TComponent;
class TForm;

// One call that the component layer made on a peer: the method's name and its arguments as text.
struct TPeerCall {
  const TComponent* component;
  std::string method;
  std::string value;
  bool operator==(const TPeerCall&) const = default;
};

// Where the headless peers write what they were told, and the components whose peers went, in that order.
struct TPeerLog {
  std::vector<TPeerCall> calls;
  std::vector<const TComponent*> destroyed;
};

// The part every headless peer shares: it writes each call to the log.
class THeadlessPeer {
 public:
  THeadlessPeer(TPeerLog& log, const TComponent& component) : log_(log), component_(component) {}
  ~THeadlessPeer() { log_.destroyed.push_back(&component_); }
  THeadlessPeer(const THeadlessPeer&) = delete;
  THeadlessPeer& operator=(const THeadlessPeer&) = delete;

 protected:
  void Record(std::string method, std::string value = {}) {
    log_.calls.push_back({&component_, std::move(method), std::move(value)});
  }

 private:
  TPeerLog& log_;
  const TComponent& component_;
};

class THeadlessControlPeer : public virtual TControlPeer, protected THeadlessPeer {
 public:
  using THeadlessPeer::THeadlessPeer;
  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const AnsiString& caption) override { Record("Caption", caption); }
  void SetVisible(bool visible) override { Record("Visible", visible ? "1" : "0"); }
  void SetEnabled(bool enabled) override { Record("Enabled", enabled ? "1" : "0"); }
  void SetColor(TColor color) override { Record("Color", std::to_string(color)); }
  void SetFont(const TFont& font) override { Record("Font", font.Name()); }
  void SetHint(const AnsiString& hint) override { Record("Hint", hint); }
  void SetShowHint(bool showHint) override { Record("ShowHint", showHint ? "1" : "0"); }
};

// A window that goes where it is put until a test moves it, as a window manager would: set movedTo, then report it
// to TForm::WindowMoved, or leave it unreported as a new frame's shift is.
class THeadlessFormPeer final : public THeadlessControlPeer, public TFormPeer {
 public:
  THeadlessFormPeer(TPeerLog& log, TForm& form);
  void SetBorderStyle(TFormBorderStyle style) override { Record("BorderStyle", std::to_string(style)); }
  void SetFormStyle(TFormStyle style) override { Record("FormStyle", std::to_string(style)); }
  void SetActiveControl(TWinControl* control) override;
  void SetBounds(int left, int top, int width, int height) override;
  std::optional<TWindowPlace> Placement() override;
  void PlaceAgain() override;
  void ComeToFront(const TFrontCall& call) override {
    Record("ComeToFront", std::to_string(call.Time) + " " + call.Token);
  }

  std::optional<TWindowPlace> movedTo;

 private:
  TForm& form_;
};

// Measures six pixels a character, seven in bold.
class THeadlessLabelPeer final : public THeadlessControlPeer, public TLabelPeer {
 public:
  using THeadlessControlPeer::THeadlessControlPeer;
  void SetFocusControl(TWinControl* control) override;
  int TextWidth(const AnsiString& text, const TFont& font) override {
    return static_cast<int>(text.size()) * (font.Bold() ? 7 : 6);
  }
};

class THeadlessPanelPeer final : public THeadlessControlPeer, public TPanelPeer {
 public:
  using THeadlessControlPeer::THeadlessControlPeer;
  void SetBevels(TBevelCut outer, TBevelCut inner) override;
};

class THeadlessGroupBoxPeer final : public THeadlessControlPeer, public TGroupBoxPeer {
 public:
  using THeadlessControlPeer::THeadlessControlPeer;
};

class THeadlessButtonPeer final : public THeadlessControlPeer, public TButtonPeer {
 public:
  using THeadlessControlPeer::THeadlessControlPeer;
  void SetChecked(bool checked) override { Record("Checked", checked ? "1" : "0"); }
};

class THeadlessListBoxPeer final : public THeadlessControlPeer, public TListBoxPeer {
 public:
  using THeadlessControlPeer::THeadlessControlPeer;
  void SetRows(const std::vector<AnsiString>& rows) override { Record("Rows", std::to_string(rows.size())); }
  void ClearRows() override { Record("ClearRows"); }
  void AddRow(const AnsiString& row) override { Record("AddRow", row); }
  void SetItemIndex(int index) override { Record("ItemIndex", std::to_string(index)); }
  void SetTopIndex(int index) override { Record("TopIndex", std::to_string(index)); }
};

class THeadlessMainMenuPeer final : public TMainMenuPeer, protected THeadlessPeer {
 public:
  using THeadlessPeer::THeadlessPeer;
  void EnterKeyboardMode() override { Record("KeyboardMode"); }
};

class THeadlessMenuItemPeer final : public TMenuItemPeer, protected THeadlessPeer {
 public:
  using THeadlessPeer::THeadlessPeer;
  void SetCaption(const AnsiString& caption) override { Record("Caption", caption); }
  void SetChecked(bool checked, bool checkable) override;
};
