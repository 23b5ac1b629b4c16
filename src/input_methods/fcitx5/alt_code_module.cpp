// The fcitx5 module of the Alt + keypad entry: it watches every key before the input method has it, under every
// input method and layout, takes Alt with keypad digits and commits their character when Alt is released. It holds
// no typed key but the digits of the entry in progress.
#include <fcitx-utils/utf8.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addoninstance.h>
#include <fcitx/addonmanager.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

#include <memory>
#include <vector>

#include "alt_keypad/alt_entry.h"
#include "alt_keypad/entry_key.h"

namespace {

using fcitx::KeyState;

TEntryModifiers Held(fcitx::KeyStates states) {
  return {states.test(KeyState::Alt) || states.test(KeyState::Meta), states.test(KeyState::Shift), states.test(KeyState::Ctrl),
          states.test(KeyState::Super) || states.test(KeyState::Super2), states.test(KeyState::Mod5)};
}

class TAltCodeModule : public fcitx::AddonInstance {
 public:
  explicit TAltCodeModule(fcitx::Instance* instance) {
    watchers_.emplace_back(instance->watchEvent(fcitx::EventType::InputContextKeyEvent,
                                                fcitx::EventWatcherPhase::PreInputMethod,
                                                [this](fcitx::Event& event) { Key(static_cast<fcitx::KeyEvent&>(event)); }));
    // The keys stop coming from where the entry began: what was typed of it is dropped.
    for (const fcitx::EventType type : {fcitx::EventType::InputContextFocusOut, fcitx::EventType::InputContextReset,
                                        fcitx::EventType::InputContextSwitchInputMethod}) {
      watchers_.emplace_back(instance->watchEvent(type, fcitx::EventWatcherPhase::PreInputMethod,
                                                  [this](fcitx::Event&) { entry_.Abandon(); }));
    }
  }

 private:
  void Key(fcitx::KeyEvent& event) {
    const fcitx::Key key = event.rawKey();
    // The arrival time, not the event's: not every front end fills that in.
    const TAltEntry::TStep step =
        entry_.Key(EntryKeyOfKeysym(key.sym()), !event.isRelease(), Held(key.states()), TAltEntry::TClock::now());
    if (step.type) event.inputContext()->commitString(fcitx::utf8::UCS4ToUTF8(*step.type));
    if (step.taken) event.filterAndAccept();
  }

  TAltEntry entry_;
  std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> watchers_;
};

class TAltCodeModuleFactory : public fcitx::AddonFactory {
  fcitx::AddonInstance* create(fcitx::AddonManager* manager) override { return new TAltCodeModule(manager->instance()); }
};

}  // namespace

FCITX_ADDON_FACTORY(TAltCodeModuleFactory)
