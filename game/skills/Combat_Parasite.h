#pragma once
// The parasite's gun: a trigger that starts one attack when the host can fight (the
// battle ready, the host alive, neither stunned nor knocked down, no attack running),
// and the shot its animation fires ("LaunchBullet"): a pooled bullet from
// `bulletSpawnPoint` toward `bulletDirection` on the host's side.
//
// Hook-up: on the parasite's object next to AI_Parasite and Animation_Parasite.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/units/Hit.h"

namespace game {

class CharacterMainController;
class EffectPooler;

class Combat_Parasite : public engine::Component {
 public:
  EffectPooler* fxPool = nullptr;  // the scene's pool, taken before the first frame
  engine::Ref<CharacterMainController> parentMainControll;
  const engine::Template* bulletPrefab = nullptr;
  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::Transform> bulletDirection;
  Hit bulletHit;
  bool isAttacking = false;
  engine::Event<> OnAttack;

  static void Describe(engine::Fields<Combat_Parasite>& f);
  void Awake() override;
  void Start() override;

  void Trigger();
  void LaunchBullet();
};

}  // namespace game
