#pragma once
// Keeps a world label (a damage number) readable: raised, after it has been placed and
// moved this frame, out from under the on-screen controls and above the bottom of the view.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class KeepClearOfControls : public engine::Component {
 public:
  engine::Vec2 halfSize{0.4f, 0.3f};  // world units about the object that must show

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("halfSize", &KeepClearOfControls::halfSize).Range(0, engine::Limits::kDistance); }

  void LateUpdate() override;
};

}  // namespace game
