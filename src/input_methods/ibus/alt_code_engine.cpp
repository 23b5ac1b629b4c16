#include "input_methods/ibus/alt_code_engine.h"

#include <new>
#include <optional>

#include "alt_keypad/alt_entry.h"
#include "alt_keypad/entry_key.h"

namespace {

struct TAltCodeEngine {
  IBusEngine parent;
  TAltEntry* entry;
  // The focused field is GNOME Shell's: its input context serves every Wayland text input of the session.
  bool compositorField;
  // The character shown as the field's composition while the entry goes on, in a field of the compositor's.
  std::optional<char32_t> shown;
};

// The client name of GNOME Shell's input context, as the daemon tells it at each focus.
constexpr char CompositorClient[] = "gnome-shell";

struct TAltCodeEngineClass {
  IBusEngineClass parent;
};

// GObject's classes are the process's: the class made once holds its parent's, which every engine calls on to.
gpointer parentClass = nullptr;

TAltCodeEngine* Self(IBusEngine* engine) { return reinterpret_cast<TAltCodeEngine*>(engine); }

TEntryModifiers Held(guint state) {
  return {(state & (IBUS_MOD1_MASK | IBUS_META_MASK)) != 0, (state & IBUS_SHIFT_MASK) != 0,
          (state & IBUS_CONTROL_MASK) != 0, (state & (IBUS_SUPER_MASK | IBUS_MOD4_MASK)) != 0,
          (state & IBUS_MOD5_MASK) != 0};
}

void ShowComposition(IBusEngine* engine, std::optional<char32_t> character) {
  if (Self(engine)->shown == character) return;
  Self(engine)->shown = character;
  ibus_engine_update_preedit_text(engine, character ? ibus_text_new_from_unichar(*character)
                                                    : ibus_text_new_from_static_string(""),
                                  character ? 1 : 0, character.has_value());
}

struct TLaterCommit {
  IBusEngine* engine;
  char32_t character;
};

gboolean CommitLater(gpointer data) {
  const auto* later = static_cast<TLaterCommit*>(data);
  ibus_engine_commit_text(later->engine, ibus_text_new_from_unichar(later->character));
  ShowComposition(later->engine, std::nullopt);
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
  // In a field of the compositor's the Alt release that ends an entry goes on, and the character comes after it, once
  // the answer has gone: the compositor delivers only what we let go, and tells a field its modifiers only with the
  // keys it delivers (mutter 48), so the field would keep Alt held. A program that asks IBus itself (Qt's plugin)
  // keeps its own state, and would take Alt pressed and released as a tap of Alt alone, which gives a Qt menu bar
  // the keyboard.
  const bool compositorField = Self(engine)->compositorField;
  const bool altReleaseEnds = compositorField && wasActive && !entry.Active() && key.kind == TEntryKey::TKind::Alt;
  // There the character ends a composition that shows it from the entry's first digit on: the compositor may hand it
  // over before the release it lets go, as under load it does, and Firefox on Wayland types a lone ASCII character
  // as a key press with the modifiers it believes held, Alt+A, which types nothing; a composition's end is text
  // whatever is held.
  if (compositorField) ShowComposition(engine, entry.Active() ? entry.Pending() : step.type);
  if (step.type) {
    // Before any other key of the daemon's: it is typed before the next key, as it was pressed.
    g_idle_add_full(G_PRIORITY_HIGH, CommitLater, new TLaterCommit{IBUS_ENGINE(g_object_ref(engine)), *step.type},
                    nullptr);
  }
  return step.taken && !altReleaseEnds ? TRUE : FALSE;
}

void FocusInId(IBusEngine* engine, const gchar* objectPath, const gchar* client) {
  Self(engine)->compositorField = g_strcmp0(client, CompositorClient) == 0;
  IBUS_ENGINE_CLASS(parentClass)->focus_in_id(engine, objectPath, client);
}

// The keys stop coming to us: what was typed of an entry is dropped.
void FocusOut(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  ShowComposition(engine, std::nullopt);
  IBUS_ENGINE_CLASS(parentClass)->focus_out(engine);
}

void FocusOutId(IBusEngine* engine, const gchar* objectPath) {
  Self(engine)->entry->Abandon();
  ShowComposition(engine, std::nullopt);
  IBUS_ENGINE_CLASS(parentClass)->focus_out_id(engine, objectPath);
}

void Reset(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  ShowComposition(engine, std::nullopt);
  IBUS_ENGINE_CLASS(parentClass)->reset(engine);
}

void Disable(IBusEngine* engine) {
  Self(engine)->entry->Abandon();
  ShowComposition(engine, std::nullopt);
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
  engineClass->focus_in_id = FocusInId;
  engineClass->focus_out = FocusOut;
  engineClass->focus_out_id = FocusOutId;
  engineClass->reset = Reset;
  engineClass->disable = Disable;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<TAltCodeEngine*>(instance);
  self->entry = new TAltEntry();
  self->compositorField = false;
  new (&self->shown) std::optional<char32_t>();
}

}  // namespace

GType AltCodeEngineType() {
  // GObject registers a type once per process.
  static const GType type = g_type_register_static_simple(
      IBUS_TYPE_ENGINE, "RunetabAltCodeEngine", sizeof(TAltCodeEngineClass), ClassInit, sizeof(TAltCodeEngine),
      InstanceInit, GTypeFlags{});
  return type;
}
