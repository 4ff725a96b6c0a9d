#pragma once
// The battle's full-screen effects reached by name. "Chasm" is the storm overlay; it
// stays up while any storm holds it, so one storm ending never hides another's.
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/ScreenEffects.h"

namespace game {

class HUD_Effect_ChasmActivated;

class HUD_EffectScreenUnit : public engine::Component, public ScreenEffects {
 public:
  static inline engine::Ref<HUD_EffectScreenUnit> instance;

  engine::Ref<HUD_Effect_ChasmActivated> chasmFx;

  static void Describe(engine::Fields<HUD_EffectScreenUnit>& f);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ActivatedEffect(std::string_view fxName, bool isActive, const void* owner) override;
  bool ChasmHeld() const { return !chasmHolders_.empty(); }

 private:
  std::vector<const void*> chasmHolders_;
};

}  // namespace game
