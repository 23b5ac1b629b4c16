#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "platform/qt/bevel_panel.h"
#include "platform/qt/control_view.h"
#include "platform/std_controls.h"

// Text on the parent's own surface: no fill, behind the windowed controls, as wide as its text. The control it
// names has its text for a name.
class TLabelView : public TControlView {
 public:
  TLabelView(TLabel& label, const TViewLookup& find);
  void Apply(TChange change) override;

 protected:
  void ApplyBounds() override;
  void ApplyCaption() override;

 private:
  void NameFocusControl();

  TLabel& labelControl_;
  TViewLookup find_;
  QLabel* label_;
};

class TPanelView : public TControlView {
 public:
  TPanelView(TPanel& panel, const TViewLookup& find);
  void Apply(TChange change) override;
  QWidget* ChildHost() const override { return Widget(); }

 protected:
  void ApplyCaption() override;

 private:
  TPanel& panel_;
  TBevelPanel* panelWidget_;
};

class TGroupBoxView : public TControlView {
 public:
  TGroupBoxView(TGroupBox& groupBox, const TViewLookup& find);
  QWidget* ChildHost() const override { return Widget(); }

 protected:
  void ApplyCaption() override;

 private:
  QGroupBox* groupBox_;
};

// A radio button or check box: a click is the user's, reported to the form; the check mark follows the control.
class TButtonView : public TControlView {
 public:
  TButtonView(TButtonControl& button, QAbstractButton* widget);
  void Apply(TChange change) override;

 protected:
  void ApplyCaption() override;

 private:
  TButtonControl& button_;
  QAbstractButton* buttonWidget_;
};

class TRadioButtonView : public TButtonView {
 public:
  TRadioButtonView(TRadioButton& radio, const TViewLookup& find);
};

class TCheckBoxView : public TButtonView {
 public:
  TCheckBoxView(TCheckBox& check, const TViewLookup& find);
};
