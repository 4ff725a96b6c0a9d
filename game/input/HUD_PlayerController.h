#pragma once
// The skill buttons' display: radial cooldown fills over skill A and D with the seconds
// left, the ultimate's charge (or, while it runs, its time left), dimmed icons while a
// skill is not usable, and the "ready" glow on the ultimate.
#include <array>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/input/ControllerIcon.h"

namespace game {

class CharacterMainController;

class HUD_PlayerController : public engine::Component {
 public:
  static constexpr float kDimmedAlpha = 0.2f;

  engine::Ref<CharacterMainController> player;
  std::array<engine::Ref<engine::Image>, 3> imgCdCircleTime;  // skill A, skill D, ultimate
  std::array<engine::Ref<engine::Text>, 2> txtSkillCooldownTime;  // skill A, skill D
  std::array<engine::Ref<engine::Image>, 3> imgIconSkill;
  engine::Ref<ControllerIcon> iconControll;
  engine::Ref<engine::GameObject> ultimateReady;

  void Start() override;
  void Update() override;
  // Binds `player` to the registry's player fighter.
  void PlayerRegist();

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("imgCdCircleTime", &HUD_PlayerController::imgCdCircleTime)
        .Field("txtSkillCooldownTime", &HUD_PlayerController::txtSkillCooldownTime)
        .Field("imgIconSkill", &HUD_PlayerController::imgIconSkill)
        .Field("iconControll", &HUD_PlayerController::iconControll)
        .Field("ultimateReady", &HUD_PlayerController::ultimateReady);
  }
 private:
  bool bound_ = false;  // once bound, a player whose body is gone is replaced by the next
};

}  // namespace game
