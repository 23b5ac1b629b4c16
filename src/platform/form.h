#pragma once

#include "platform/control.h"
#include "platform/timer.h"

class TMainMenu;

enum class TKey { Tab, Left, Right, Up, Down, Space, F10 };

// The modifier keys held with a key, and whether it comes again because it is held down.
struct TKeyState {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;
};

// A top-level window. Left, Top, Width and Height are its outer frame in screen pixels; the frame a border style adds
// is fixed, so the client area below the menu bar is the same whatever the desktop draws around it.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner, AnsiString name);
  ~TForm() override;

  static constexpr int MenuBarHeight = 20;
  // How long a shown or newly framed window takes to come to rest: the window manager frames it and places it, and
  // each step can move it. No drag by the user comes this soon. Its place is checked every SettleTickMs meanwhile.
  static constexpr unsigned SettleMs = 400;
  static constexpr unsigned SettleTickMs = 40;
  // A window manager that still moves the window after this many placements has the last word.
  static constexpr int PlaceAttempts = 3;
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

  // A shown form settles after each change of its window: see WindowMoved.
  void SetVisible(bool visible) override;
  void SetBounds(int left, int top, int width, int height) override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { menu_ = menu; }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // A later start's call: a shown window comes to the front; a hidden one stays hidden.
  void ComeToFront(const TFrontCall& call);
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
  // True when the key was the form's to handle (focus moves, toggles, F10 to the menu bar); false lets the native
  // control have it, as it does every key held with Ctrl, Alt or Meta and a Space that repeats (held down, it is one
  // press).
  bool UserKeyPressed(TKey key, TKeyState state);
  // Something other than the peer moved or sized the window, which is now at. While the window settles (SettleMs
  // after it is shown or its frame, stacking or bounds change, and after each such move) that is the window
  // manager's doing: the window is put back where the form says, PlaceAttempts times at most. Where it rests then
  // is the user's doing or the window manager's last word: the form takes that place, unless the size is not the
  // form's (the user cannot size it), when the window is put back once more. After that, a move is the user's.
  // A move that the window makes while the layer tells its peer a value is the peer's own, not reported.
  void WindowMoved(const TWindowPlace& at);
  void UserCloseRequested();
  // The native window was shown: at first, or as a new window or surface that a new frame or a show again brings.
  // Every control on it gets its whole state again, whatever the native side did with it meanwhile.
  void NativeWindowShown();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

  // Run by the application, in its order of creation and destruction.
  void DoCreate();
  void DoDestroy();

 protected:
  bool OnScreen() const override { return Visible(); }

 private:
  void BeginSettling();
  bool Settling() const;
  void KeepPlace();
  void SettleTick();
  void ClickControl(TWinControl& control);
  bool MoveFocus(TKey key, bool shift);
  bool GiveMenuBarTheKeyboard(bool shift);
  void EnterByKeyboard(TWinControl* control);

  TFormPeer* peer_ = nullptr;
  TFormBorderStyle borderStyle_ = bsSingle;
  TFormStyle formStyle_ = fsNormal;
  TMainMenu* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  bool destroyed_ = false;
  TTimer settling_{nullptr, "Settling"};
  int settleTicksLeft_ = 0;
  int placeAttemptsLeft_ = 0;
};
