#pragma once
// One kind of unit as authored: name, colour, health, damage, stagger values, the
// per-combo-step attack tables and movement numbers. Shared by every unit of the kind
// and never written at run time.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace game {

// Portraits shown by the HUD; named pictures drawn by our own code.
struct CharacterData_Visual {
  std::string avatar;
  std::string hurt;
  std::string dead;
  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("avatar", &CharacterData_Visual::avatar)
        .Field("hurt", &CharacterData_Visual::hurt)
        .Field("dead", &CharacterData_Visual::dead);
  }
};

class CharacterData : public engine::DataAsset {
 public:
  std::string unitName;
  engine::Color unitColorCode = engine::Color::White();  // colour of the damage numbers this unit causes
  bool isFlying = false;
  float HP = 100.0f;
  float Damage = 10.0f;
  float staggerResist = 0.0f;
  bool hasStaggerResistBar = false;
  bool isLastAttackKnock = false;
  // Per combo step, indexed by Stats::atkCounter.
  std::vector<float> damageComboPercent;
  std::vector<float> staggerGive;
  std::vector<float> painIntensity;  // 1 normal, 3 heavy
  std::vector<float> atkDirection;
  std::vector<float> dashDuration;   // seconds
  std::vector<engine::Vec2> forceGround;  // its length is the number of ground combo steps
  std::vector<engine::Vec2> forceAir;
  float moveSpeed = 5.0f;     // m/s
  float acceleration = 40.0f;
  float jumpForce = 12.0f;
  float animatorMultiplier = 1.0f;  // applied only when above 1
  CharacterData_Visual visual;

  static void Describe(engine::Fields<CharacterData>& f);
};

}  // namespace game
