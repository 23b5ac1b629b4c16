#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "platform/qt/bevel_panel.h"
#include "platform/qt/control_view.h"
#include "platform/std_controls.h"

// Text on the parent's own surface: no fill, behind the windowed controls. The control it names has its text for a
// name.
class TQtLabelView final : public TQtControlView, public TLabelPeer {
 public:
  explicit TQtLabelView(TLabel& label);
  void SetFocusControl(TWinControl*) override { NameFocusControl(); }
  int TextWidth(const AnsiString& text, const TFont& font) override;

 protected:
  void ApplyCaption() override;

 private:
  void NameFocusControl();

  TLabel& labelControl_;
  QLabel* label_;
};

class TQtPanelView final : public TQtControlView, public TPanelPeer {
 public:
  explicit TQtPanelView(TPanel& panel);
  void SetBevels(TBevelCut outer, TBevelCut inner) override { panelWidget_->SetBevels(outer, inner); }
  QWidget* ChildHost() const override { return Widget(); }

 protected:
  void ApplyCaption() override;

 private:
  TBevelPanel* panelWidget_;
};

class TQtGroupBoxView final : public TQtControlView, public TGroupBoxPeer {
 public:
  explicit TQtGroupBoxView(TGroupBox& groupBox);
  QWidget* ChildHost() const override { return Widget(); }

 protected:
  void ApplyCaption() override;

 private:
  QGroupBox* groupBox_;
};

// A radio button or check box: a click is the user's, reported to the form; the check mark follows the control.
class TQtButtonView : public TQtControlView, public TButtonPeer {
 public:
  TQtButtonView(TButtonControl& button, QAbstractButton* widget);
  void SetChecked(bool checked) override { buttonWidget_->setChecked(checked); }

 protected:
  void ApplyCaption() override;

 private:
  TButtonControl& button_;
  QAbstractButton* buttonWidget_;
};

class TQtRadioButtonView final : public TQtButtonView {
 public:
  explicit TQtRadioButtonView(TRadioButton& radio);
};

class TQtCheckBoxView final : public TQtButtonView {
 public:
  explicit TQtCheckBoxView(TCheckBox& check);
};
