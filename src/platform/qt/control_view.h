#pragma once

#include "platform/control.h"
#include "platform/qt/native_view.h"
#include "platform/qt/qt_look.h"

// What every control's widget mirrors: its place in the parent's client area, visibility, enabled state, colours,
// font and hint.
class TQtControlView : public virtual TControlPeer, public TQtNativeView {
 public:
  TQtControlView(TControl& control, QWidget* widget, TPaletteRoles roles);

  void SetBounds(int, int, int, int) override { ApplyBounds(); }
  void SetCaption(const AnsiString&) override { ApplyCaption(); }
  void SetVisible(bool visible) override { widget_->setVisible(visible); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetColor(TColor color) override;
  void SetFont(const TFont&) override { ApplyLook(); }
  void SetHint(const AnsiString&) override { ApplyHint(); }
  void SetShowHint(bool) override { ApplyHint(); }
  QWidget* Widget() const override { return widget_.get(); }

 protected:
  // The parent's widget for the controls it holds.
  static QWidget* HostOf(const TControl& control);

  void ApplyBounds();
  virtual void ApplyCaption() {}
  virtual void ApplyLook();

  TControl& control_;

 private:
  void ApplyHint();

  TOwned<QWidget> widget_;
  TPaletteRoles roles_;
  TColor color_ = clBtnFace;
};
