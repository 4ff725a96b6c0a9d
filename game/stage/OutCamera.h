#pragma once
// A trigger outside the playable area that removes any unit touching it. A unit still
// alive dies first, so the registry and the objectives count its departure; a section
// would otherwise wait for a unit that no longer exists.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class OutCamera : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  static void Describe(engine::Fields<OutCamera>&) {}
};

}  // namespace game
