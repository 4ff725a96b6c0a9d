#pragma once
// The pool of labels on the HUD canvas ("Fx Time Addition", "Fx Time Substraction"). Unlike the world pool it takes the last template of a name, falls
// back to the first template for an unknown name, and leaves the instance where it is.
#include <string_view>

#include "game/props/EffectPoolBase.h"

namespace game {

class EffectPoolerCanvasUI : public EffectPoolBase {
 public:
  static inline EffectPoolerCanvasUI* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // nullptr only when the pool has no template at all.
  engine::GameObject* Generate(std::string_view name);

  template <class C>
  static void Describe(engine::Fields<C>& f) { EffectPoolBase::Describe(f); }
};

}  // namespace game
