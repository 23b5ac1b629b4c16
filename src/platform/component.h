#pragma once

#include <memory>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/backend.h"
#include "platform/object.h"

// Owns the components created with it as owner and destroys them with itself, the last created first.
class TComponent : public TObject {
 public:
  TComponent(TComponent* owner, AnsiString name);
  ~TComponent() override;

  const AnsiString& Name() const { return name_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  // Set by the concrete class's constructor; meaningful once the component is created.
  TComponentKind Kind() const { return kind_; }

 protected:
  // The backend of the running application.
  static TBackend& Backend();
  // Tells the backend that construction is complete; each concrete component calls it once, at the end of its
  // constructor, with its kind, so the backend sees the whole object.
  void Created(TComponentKind kind);
  void Notify(TChange change);
  // Destroys the owned components now; an owner whose components use it calls this from its own destructor, while
  // it is still whole.
  void DestroyComponents();

 private:
  TComponent* owner_;
  AnsiString name_;
  std::vector<TComponent*> components_;
  TComponentKind kind_ = TComponentKind::Timer;
  bool created_ = false;
};
