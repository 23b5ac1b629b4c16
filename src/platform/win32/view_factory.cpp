#include "platform/win32/view_factory.h"

#include "platform/win32/form_view.h"
#include "platform/win32/list_box_view.h"
#include "platform/win32/menu_views.h"
#include "platform/win32/std_control_views.h"

std::unique_ptr<TNativeView> CreateNativeView(TComponent& component, const TViewLookup& find) {
  if (auto* form = dynamic_cast<TForm*>(&component)) return std::make_unique<TFormView>(*form, find);
  if (auto* list = dynamic_cast<TListBox*>(&component)) return std::make_unique<TListBoxView>(*list, find);
  if (auto* radio = dynamic_cast<TRadioButton*>(&component)) return std::make_unique<TRadioButtonView>(*radio, find);
  if (auto* check = dynamic_cast<TCheckBox*>(&component)) return std::make_unique<TCheckBoxView>(*check, find);
  if (auto* group = dynamic_cast<TGroupBox*>(&component)) return std::make_unique<TGroupBoxView>(*group, find);
  if (auto* panel = dynamic_cast<TPanel*>(&component)) return std::make_unique<TPanelView>(*panel, find);
  if (auto* label = dynamic_cast<TLabel*>(&component)) return std::make_unique<TLabelView>(*label, find);
  if (auto* menu = dynamic_cast<TMainMenu*>(&component)) return std::make_unique<TMainMenuView>(*menu, find);
  if (auto* item = dynamic_cast<TMenuItem*>(&component)) return std::make_unique<TMenuItemView>(*item, find);
  return nullptr;
}
