#pragma once
// The battle's part of the run report (--report): the player's fighter (with the skills
// it used), every unit in the scene, the registry's kill counters, the hits the player
// dealt and took, and how long each fighter stood in one spot while a foe lived.
//
// The report section is registered at start-up and reads the active scene when the run
// ends; only the hit counts need watching during play, which this component does. Every
// scene loaded by name gets one (unless it already has one); it follows every unit the
// scene's CharacterCounter hears of (fighters, buildings) and counts the hits that hurt
// them. A scene without a registry counts nothing.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitEnums.h"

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
  // Skills the player's fighter really started (the hub allowed them), by slot.
  int skillsUsedA = 0;
  int skillsUsedD = 0;
  int skillsUsedU = 0;

  // A fighter that stays within this distance (world units) of where it stood counts as
  // standing still; positions are sampled every kStillSampleSeconds of game time.
  static constexpr float kStillRadius = 1.0f;
  static constexpr float kStillSampleSeconds = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Follows one unit's hits; watching a unit twice counts nothing twice.
  void Watch(engine::GameObject* unit);
  // True when `object` is the player's fighter or belongs to it (a child, its shot).
  static bool IsPlayers(const engine::GameObject* object, const engine::GameObject* player);

  // Writes the player, units, kills and hit counts of `scene` into `report`.
  static void Fill(nlohmann::json& report, const engine::Scene* scene);

  // The longest time (s) a fighter stood still while a fighter of the other side was
  // alive; its own death ends its watch. -1 for a unit never watched.
  double LongestStill(const engine::GameObject* unit) const;
  // The same over every watched fighter.
  double LongestStillOfAll() const;

  static void Describe(engine::Fields<BattleReport>&) {}

 private:
  struct StillWatch {
    engine::Ref<UnitBase> unit;
    std::string name;
    Faction faction = Faction::player;
    bool alive = true;
    engine::Vec2 anchor;        // where the current still spell began
    double anchorSince = 0.0;   // s of scene time
    double longest = 0.0;       // s
    engine::Vec2 longestAt;
    double longestSince = 0.0;
  };

  static nlohmann::json PlayerJson(const engine::GameObject& player);
  void CountHit(const Hit& hit, engine::GameObject* target);
  void WatchSkills(engine::GameObject* player);
  void SampleStillness();
  nlohmann::json StillnessJson() const;

  std::vector<engine::ObjectId> watched_;
  engine::ObjectId skillsOf_;
  nlohmann::json fallenPlayer_;  // the player's fighter as it died
  std::vector<StillWatch> still_;
  double startTime_ = 0.0;
  double nextSample_ = 0.0;
};

}  // namespace game
