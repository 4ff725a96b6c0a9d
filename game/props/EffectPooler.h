#pragma once
// The world-space effect pool: hit sparks, damage numbers, dust, explosions, flashes
// and projectiles are asked for by the name of their template.
#include <string_view>

#include "game/props/EffectPoolBase.h"

namespace game {

class EffectPooler : public EffectPoolBase {
 public:
  // The pool of the current scene; set at creation, cleared when it goes.
  static inline EffectPooler* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The first template with that name; nullptr (nothing shown) for an unknown name.
  engine::GameObject* Generate(std::string_view name, engine::Vec2 pos);
  engine::GameObject* Generate(int itemId, engine::Vec2 pos);

  template <class C>
  static void Describe(engine::Fields<C>& f) { EffectPoolBase::Describe(f); }
};

}  // namespace game
