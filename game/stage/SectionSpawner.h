#pragma once
// The wave spawner of a section: draws a queue of units from the section's spawner card
// against its point budget and lets them out one at a time, every `spawnInterval` seconds
// of game time, through the section's spawn doors; never through a door the player stands
// at (when there is another), never more than `maxSpawnPool` alive at once, never more of
// one name than its card's limit. It rests while the section is cleared or the battle is
// not running, and stops when a limited queue is used up.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class EnemySpawner;
class SpawnerCard;

// What one section's spawner did, for the run report; kept after the section is gone.
struct SpawnerRecord {
  std::string section;
  int queued = 0;     // units put into the queue, over every fill
  int spawned = 0;
  int mostAlive = 0;  // most wave units alive at once
  int doors = 0;
};

class SectionSpawner : public engine::Component {
 public:
  // The records of the stage being played, by section index; the stage build resets them.
  static inline std::vector<SpawnerRecord> records;

  SpawnerCard* spawnerCard = nullptr;  // none: the spawner never acts
  engine::Ref<engine::GameObject> spawnedUnitsCont;
  std::vector<engine::Ref<EnemySpawner>> doorSpawner;
  std::vector<const engine::Template*> spawnQueue;  // front first
  std::vector<engine::Ref<engine::GameObject>> spawnedunits;  // spawned and still alive
  bool unlimitedSpawn = false;
  int maxSpawnPool = 0;
  float spawnInterval = 1.0f;  // seconds of game time between attempts
  int sectionIndex = -1;  // its entry in `records`; set by the stage build

  // Takes the card and copies its pool, interval and unlimited flag; the card itself is
  // never written.
  void SetCard(SpawnerCard* card);

  void Start() override;
  void Update() override;

  void GetSpawnQueue();
  // One attempt: true when a unit came out.
  bool Spawn();
  // Wave units alive now, after dropping those that are gone without dying.
  int AliveCount();
  const SpawnerRecord* Record() const;

  static void Describe(engine::Fields<SectionSpawner>& f);

 private:
  bool CanSpawn(EnemySpawner*& door);
  // Replaces the queue's front while its name is at the limit; false when no unit of
  // another name can be drawn.
  bool ApplyNameLimit();
  void OnSpawnedDie(engine::GameObject* unit);
  SpawnerRecord* MutableRecord();

  float currentSpawnInterval = 0.0f;
  bool isCooldown = false;
};

}  // namespace game
