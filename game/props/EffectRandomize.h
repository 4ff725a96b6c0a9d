#pragma once
// Gives a pooled effect a fresh look each time it is taken: a random turn or size.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

enum class FxRandomize { rotate = 0, scale = 1 };

class EffectRandomize : public engine::Component {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 3.0f;

  FxRandomize randomType = FxRandomize::rotate;

  void OnEnable() override;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("randomType", &EffectRandomize::randomType); }
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::FxRandomize, "rotate", "scale");
