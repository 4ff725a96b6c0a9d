#pragma once
// The battle's part of the run report (--report): the player's fighter, every unit in
// the scene, the registry's kill counters and the hits the player dealt and took.
//
// The report section is registered at start-up and reads the active scene when the run
// ends; only the hit counts need watching during play, which this component does. Every
// scene loaded by name gets one (unless it already has one); it follows every unit the
// scene's CharacterCounter hears of (fighters, buildings) and counts the hits that hurt
// them. A scene without a registry counts nothing.
#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace game {

class UnitBase;
struct Hit;

class BattleReport : public engine::Component {
 public:
  static inline BattleReport* instance = nullptr;

  // Hits that got through a guard (OnTakeHit), whoever sent them.
  int hitsDealtByPlayer = 0;
  int hitsTakenByPlayer = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Follows one unit's hits; watching a unit twice counts nothing twice.
  void Watch(engine::GameObject* unit);
  // True when `object` is the player's fighter or belongs to it (a child, its shot).
  static bool IsPlayers(const engine::GameObject* object, const engine::GameObject* player);

  // Writes the player, units, kills and hit counts of `scene` into `report`.
  static void Fill(nlohmann::json& report, const engine::Scene* scene);

  static void Describe(engine::Fields<BattleReport>&) {}

 private:
  void CountHit(const Hit& hit, engine::GameObject* target);
  std::vector<engine::ObjectId> watched_;
};

}  // namespace game
