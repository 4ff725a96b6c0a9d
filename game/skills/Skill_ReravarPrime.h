#pragma once
// The villain lead's skills. A: a hovering strike whose last blow knocks down. D: a
// hovering thrust that puts on armour (stagger and knock-down resistance, half damage)
// for a time that stacks. U: a world-stopping blast that summons two spirit allies,
// dismissing the previous pair first; spirits wither away on their own.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Character_TakeHit;

class Skill_ReravarPrime : public AnimationSkill {
 public:
  static constexpr float kArmourDamageReduce = 0.5f;   // fraction of damage taken away
  static constexpr float kSpiritDecayPerSecond = 0.08f;  // fraction of a spirit's data HP

  bool isBuffStagger = false;
  float buffStaggerTimeAmount = 6.0f;  // seconds added per armour buff
  float staggerUp = 10.0f;
  float defaultStaggerValue = 0.0f;
  engine::Ref<engine::GameObject> fxBuffArmor;
  float buffStaggerTimeLeft = 0.0f;
  std::vector<const engine::Template*> reravarSpirit;
  std::vector<engine::Ref<engine::Transform>> spawnPoint;
  std::vector<engine::Vec2> boxCastCekSpawner;
  std::vector<engine::Ref<engine::GameObject>> spawnedReravars;

  static void Describe(engine::Fields<Skill_ReravarPrime>& f);

  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;

  void ArmourBuff(bool isOn);
  // The buff's time is up or its wearer died: the resistances from before it come back.
  void EndArmourBuff();
  void SpawnReravars();
  // Where spirit `index` appears: its spawn point, or 3 to 7 units above it when the
  // point is inside solid ground.
  engine::Vec2 SpawnCheck(int index) const;
  void ReravarDied(engine::GameObject* spirit);

 private:
  Character_TakeHit* TakeHit() const;
  void MakeAlly(engine::GameObject& spirit) const;
  bool knockdownNormalBefore_ = false;  // the fighter's own resist flags before the buff
  bool skillHitBefore_ = false;
};

}  // namespace game
