#pragma once
// The eyes of a parasite riding on a host fighter (the mutant's gremlin gun): every
// frame it looks for a foe of the host in a box in front of it and, with one there,
// asks its combat part to shoot.
//
// Hook-up: on the parasite's own object (a child of the host), next to Combat_Parasite;
// `pivotAttackRangeDetection` is the box's centre.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CharacterMainController;
class Combat_Parasite;

class AI_Parasite : public engine::Component {
 public:
  engine::Ref<CharacterMainController> parentMainControll;  // found above when not authored
  engine::Ref<Combat_Parasite> combatParasite;
  engine::Ref<engine::Transform> pivotAttackRangeDetection;
  engine::Vec2 sizeAttackRangeDetection{6.0f, 2.0f};  // world units
  engine::LayerMask layermaskAttack;
  engine::Ref<engine::GameObject> targetInRange;

  static void Describe(engine::Fields<AI_Parasite>& f);
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
