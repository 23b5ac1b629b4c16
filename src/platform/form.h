#pragma once

#include "platform/control.h"

class TMainMenu;

enum class TKey { Tab, Left, Right, Up, Down, Space };

// A top-level window. Left, Top, Width and Height are its outer frame in screen pixels; the frame a border style adds
// is fixed, so the client area below the menu bar is the same whatever the desktop draws around it.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner, AnsiString name);
  ~TForm() override;

  static constexpr int MenuBarHeight = 20;
  static int FrameWidth(TFormBorderStyle style) { return style == bsSingle ? 8 : 0; }
  static int FrameHeight(TFormBorderStyle style) { return style == bsSingle ? 32 : 0; }
  // The menu bar on the screen: below the caption bar and inside the borders, which take the frame's width evenly
  // and as much of its height at the bottom.
  TRect MenuBarBounds() const;

  // A size may come from a stored number, any 32-bit one: these never overflow, and end at the int's limits.
  int ClientWidth() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // The native window's size inside the frame, the menu bar included; never below 1 by 1.
  int InnerWidth() const;
  int InnerHeight() const;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { menu_ = menu; }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Closing the main window ends the program; it is never refused.
  void Close();

  TWinControl* ActiveControl() const { return activeControl_; }
  // Moves the focus; the control's OnEnter runs when the focus comes from another control.
  void FocusControl(TWinControl* control);
  // The first tab stop in tab order, where the focus goes when the window opens.
  void FocusFirst();

  // What the user did, as the backend reports it. Each runs as one guarded dispatch: an error that escapes a handler
  // is shown in the error box and the program goes on. What a click, Space or an arrow does is the control's own rule
  // (TWinControl::UserClick, TakesArrowKeys, EnteredByKeyboard); the form only dispatches.
  void UserClicked(TWinControl& control);
  // True when the key was the form's to handle (focus moves, toggles); false lets the native control have it.
  bool UserKeyPressed(TKey key, bool shift);
  void UserMoved(int left, int top);
  void UserCloseRequested();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

  // Run by the application, in its order of creation and destruction.
  void DoCreate();
  void DoDestroy();

 private:
  void ClickControl(TWinControl& control);
  bool MoveFocus(TKey key, bool shift);
  void EnterByKeyboard(TWinControl* control);

  TFormPeer* peer_ = nullptr;
  TFormBorderStyle borderStyle_ = bsSingle;
  TFormStyle formStyle_ = fsNormal;
  TMainMenu* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  bool destroyed_ = false;
};
