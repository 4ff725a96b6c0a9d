#pragma once
// The pool of the screen interface's effects (button flashes, page transitions). Unlike the world pool it takes the last template of a name, falls
// back to the first template for an unknown name, and leaves the instance where it is.
#include <string_view>

#include "game/props/EffectPoolBase.h"

namespace game {

class EffectPoolerUI : public EffectPoolBase {
 public:
  static inline EffectPoolerUI* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // nullptr only when the pool has no template at all.
  engine::GameObject* Generate(std::string_view name);
  // The same without a result, for interface buttons and animation events.
  void CallFXDirect(std::string_view name) { Generate(name); }

  template <class C>
  static void Describe(engine::Fields<C>& f) { EffectPoolBase::Describe(f); }
};

}  // namespace game
