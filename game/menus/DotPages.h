#pragma once
// One page dot of the info pages: lit for the page on show.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class DotPages : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeIndicator;

  void Awake() override { PageInActive(); }
  void PageActive() { Set(true); }
  void PageInActive() { Set(false); }
  bool isActive() const;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("activeIndicator", &DotPages::activeIndicator);
  }

 private:
  void Set(bool on);
};

}  // namespace game
