#include "input_methods/ibus/alt_code_engine.h"

#include "platform/os/alt_keypad/alt_entry.h"
#include "platform/os/alt_keypad/entry_key.h"

namespace {

struct TAltCodeEngine {
  IBusEngine parent;
  TAltEntry* entry;
};

struct TAltCodeEngineClass {
  IBusEngineClass parent;
};

gpointer parentClass = nullptr;

TAltCodeEngine* Self(IBusEngine* engine) { return reinterpret_cast<TAltCodeEngine*>(engine); }

TEntryModifiers Held(guint state) {
  return {(state & (IBUS_MOD1_MASK | IBUS_META_MASK)) != 0, (state & IBUS_SHIFT_MASK) != 0,
          (state & IBUS_CONTROL_MASK) != 0, (state & (IBUS_SUPER_MASK | IBUS_MOD4_MASK)) != 0,
          (state & IBUS_MOD5_MASK) != 0};
}

struct TLaterCommit {
  IBusEngine* engine;
  char32_t character;
};

gboolean CommitLater(gpointer data) {
  const auto* later = static_cast<TLaterCommit*>(data);
  ibus_engine_commit_text(later->engine, ibus_text_new_from_unichar(later->character));
  g_object_unref(later->engine);
  delete later;
  return G_SOURCE_REMOVE;
}

gboolean ProcessKeyEvent(IBusEngine* engine, guint keyval, guint, guint state) {
  const bool press = (state & IBUS_RELEASE_MASK) == 0;
  const TEntryKey key = EntryKeyOfKeysym(keyval);
  TAltEntry& entry = *Self(engine)->entry;
  const bool wasActive = entry.Active();
  // IBus tells no key's time: its arrival stands for it, as a repeat's release and press come back to back.
  const TAltEntry::TStep step = entry.Key(key, press, Held(state), TAltEntry::TClock::now());
  // The Alt release that ends an entry goes on, so that the field knows Alt is up, and the character comes after it,
  // once the answer has gone: Firefox on Wayland types a lone ASCII character as a key press with the modifiers it
  // believes held, and with Alt still down that is Alt+A, which types nothing.
  const bool altReleaseEnds = wasActive && !entry.Active() && key.kind == TEntryKey::TKind::Alt;
  if (step.type) {
    // Before any other key of the daemon's: it is typed before the next key, as it was pressed.
    g_idle_add_full(G_PRIORITY_HIGH, CommitLater, new TLaterCommit{IBUS_ENGINE(g_object_ref(engine)), *step.type},
                    nullptr);
  }
  return step.taken && !altReleaseEnds ? TRUE : FALSE;
}

// The keys stop coming to us: what was typed of an entry is dropped.
void FocusOut(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  IBUS_ENGINE_CLASS(parentClass)->focus_out(engine);
}

void Reset(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  IBUS_ENGINE_CLASS(parentClass)->reset(engine);
}

void Disable(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  IBUS_ENGINE_CLASS(parentClass)->disable(engine);
}

void Finalize(GObject* object) {
  delete reinterpret_cast<TAltCodeEngine*>(object)->entry;
  G_OBJECT_CLASS(parentClass)->finalize(object);
}

void ClassInit(gpointer klass, gpointer) {
  parentClass = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  IBusEngineClass* engineClass = IBUS_ENGINE_CLASS(klass);
  engineClass->process_key_event = ProcessKeyEvent;
  engineClass->focus_out = FocusOut;
  engineClass->reset = Reset;
  engineClass->disable = Disable;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  reinterpret_cast<TAltCodeEngine*>(instance)->entry = new TAltEntry();
}

}  // namespace

GType AltCodeEngineType() {
  static const GType type = g_type_register_static_simple(
      IBUS_TYPE_ENGINE, "RunetabAltCodeEngine", sizeof(TAltCodeEngineClass), ClassInit, sizeof(TAltCodeEngine),
      InstanceInit, GTypeFlags{});
  return type;
}
