#pragma once
// The sniper's laser sight: a thin sprite from the muzzle that reaches exactly to the
// point aimed at. The sprite is authored `magicValue` long at scale 1, starting at its
// object; while there is nothing to aim at it is hidden and back at scale 1.
#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitHooks.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AnimationSkill;
class CharacterMainController;

// A skill that aims: the world point its laser should reach, if any right now.
class AimPointSource {
 public:
  virtual ~AimPointSource() = default;
  virtual std::optional<engine::Vec2> LaserAimPoint() const = 0;
};

class Sniper_LaserStrechToPlayer : public engine::Component {
 public:
  static constexpr float kDefaultLength = 25.162453f;

  engine::Ref<CharacterMainController> mainController;
  engine::Ref<AnimationSkill> skill;  // must also be an AimPointSource
  engine::Ref<engine::SpriteRenderer> laserSprite;
  float magicValue = kDefaultLength;

  static void Describe(engine::Fields<Sniper_LaserStrechToPlayer>& f);
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  HookRef<AimPointSource> aim_;  // the skill as an aiming source, taken once
};

}  // namespace game
