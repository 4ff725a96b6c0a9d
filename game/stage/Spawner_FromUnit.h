#pragma once
// A unit that produces units (a gate, a portal, a barracks): every `spawnInterval`
// seconds of game time while it lives and the fight runs, it puts one more out, up to
// `maxLimitActiveSpawnnedUnit` alive at once and `maxSpawnCount` over its life. Its units
// go under its own section's unit anchor, on its side, and die with it.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class CharacterMainController;
class StageGenerator;
class UnitBase;

class Spawner_FromUnit : public engine::Component {
 public:
  // The appearance effect, scaled up and dropped to the produced unit's feet.
  static constexpr float kFxScale = 1.5f;
  static constexpr float kFxDrop = 1.5f;  // world units
  // A unit taken down with its producer is pushed this way.
  static constexpr float kDieForce = 1.0f;

  float spawnInterval = 4.0f;  // seconds of game time
  const engine::Template* unitToSpawnPrefabs = nullptr;
  int maxSpawnCount = 3;               // over the producer's life
  int maxLimitActiveSpawnnedUnit = 2;  // alive at once
  std::vector<engine::Ref<engine::GameObject>> spawnnedUnits;  // its units still alive
  const engine::Template* fxSpawn = nullptr;  // its name selects the appearance effect
  // Where produced units appear, from the producer (world units).
  engine::Vec2 spawnOffset;

  void Awake() override;
  void Start() override;
  void Update() override;

  int spawnCount() const { return spawnCount_; }
  // Puts one unit out now, if the limits allow; the unit or nullptr.
  engine::GameObject* Produce();

  static void Describe(engine::Fields<Spawner_FromUnit>& f);

 private:
  void OnProducerDie();
  void OnUnitDie(engine::GameObject* unit);
  engine::Transform* UnitAnchor() const;
  int Alive();

  engine::Ref<CharacterMainController> mainController;
  engine::Ref<UnitBase> unit_;
  engine::Ref<StageGenerator> stageGenerator;
  float currentSpawnInterval = 0.0f;
  int spawnCount_ = 0;
};

}  // namespace game
