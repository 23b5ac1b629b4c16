#include "platform/win32/view_factory.h"

#include "platform/win32/form_view.h"
#include "platform/win32/list_box_view.h"
#include "platform/win32/menu_views.h"
#include "platform/win32/std_control_views.h"

std::unique_ptr<TNativeView> CreateNativeView(TComponent& component, const TViewLookup& find) {
  switch (component.Kind()) {
    case TComponentKind::Form:
      return std::make_unique<TFormView>(static_cast<TForm&>(component), find);
    case TComponentKind::Label:
      return std::make_unique<TLabelView>(static_cast<TLabel&>(component), find);
    case TComponentKind::Panel:
      return std::make_unique<TPanelView>(static_cast<TPanel&>(component), find);
    case TComponentKind::GroupBox:
      return std::make_unique<TGroupBoxView>(static_cast<TGroupBox&>(component), find);
    case TComponentKind::RadioButton:
      return std::make_unique<TRadioButtonView>(static_cast<TRadioButton&>(component), find);
    case TComponentKind::CheckBox:
      return std::make_unique<TCheckBoxView>(static_cast<TCheckBox&>(component), find);
    case TComponentKind::ListBox:
      return std::make_unique<TListBoxView>(static_cast<TListBox&>(component), find);
    case TComponentKind::MainMenu:
      return std::make_unique<TMainMenuView>(static_cast<TMainMenu&>(component), find);
    case TComponentKind::MenuItem:
      return std::make_unique<TMenuItemView>(static_cast<TMenuItem&>(component), find);
    case TComponentKind::Timer:
      return nullptr;
  }
  return nullptr;
}
