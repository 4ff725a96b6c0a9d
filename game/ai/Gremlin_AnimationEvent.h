#pragma once
// The gremlin's animation hook: the fighter's usual animation events, plus a dash while
// it attacks ("MoveStart" to "MoveFinish", or `maxDuration` s, or the first hit it takes)
// at up to `maxSpeed`, and a laugh every `cdLaugh` s while it can be hurt.
//
// Hook-up: on the gremlin's animated child in place of AnimationEvent.
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/character/AnimationEvent.h"

namespace game {

class Character_Audio;

class Gremlin_AnimationEvent : public AnimationEvent {
 public:
  static constexpr float kDashForce = 50.0f;       // newtons along the facing
  static constexpr float kColliderLayerDelay = 0.1f;  // s after the start

  bool moveWhileAttack = false;
  float maxSpeed = 9.0f;     // m/s
  float maxDuration = 0.35f;  // s
  float currentMoveDuration = 0.0f;
  engine::Ref<Character_Audio> charAudio;
  float cdLaugh = 4.0f;  // s between laughs
  float currentCdLaugh = 0.0f;

  static void Describe(engine::Fields<Gremlin_AnimationEvent>& f);
  void Start() override;
  void Update() override;

  void GremlinAction(std::string_view actionName);

 private:
  void PutColliderOnFighterLayer();
};

}  // namespace game
