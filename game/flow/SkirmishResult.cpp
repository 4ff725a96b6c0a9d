#include "game/flow/SkirmishResult.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/run/RunReport.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

void SkirmishResult::Awake() { instance = this; }

void SkirmishResult::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SkirmishResult::Start() { startTime_ = engine::Time::time(); }

const char* SkirmishResult::Name(Result r) {
  switch (r) {
    case Result::win: return "win";
    case Result::lose: return "lose";
    case Result::none: break;
  }
  return "none";
}

void SkirmishResult::Update() {
  if (result != Result::none) return;
  const CharacterCounter* counter = CharacterCounter::instance;
  if (!counter) return;
  const bool enemyLeft = !counter->enemyMob.empty() || !counter->enemyBos.empty();
  const UnitBase* player = counter->player ? counter->player->GetComponent<UnitBase>() : nullptr;
  const bool playerSideLeft = (player && player->isAlive) || !counter->allyMob.empty();
  sawEnemy_ |= enemyLeft;
  sawPlayerSide_ |= playerSideLeft;
  if (!sawEnemy_ || !sawPlayerSide_) return;
  // Both sides gone in one frame is still a loss: nobody of ours is left standing.
  if (!playerSideLeft) result = Result::lose;
  else if (!enemyLeft) result = Result::win;
  if (result == Result::none) return;
  resultSeconds = engine::Time::time() - startTime_;
  engine::Log::Info("{}: {} after {:.1f} s, {} enemies and {} allies killed", scene().name(), Name(result),
                    resultSeconds, counter->enemiesKilled, counter->alliesKilled);
  OnDecided.Invoke(result == Result::win);
}

SIDEBRAWL_COMPONENT(SkirmishResult);

namespace {
const bool kSection = [] {
  RunReport::AddSection("skirmish", [](nlohmann::json& r) {
    const SkirmishResult* s = SkirmishResult::instance;
    if (!s || &s->scene() != engine::SceneManager::activeScene()) return;
    r["stageResult"] = SkirmishResult::Name(s->result);
    // The time is null while undecided, else rounded to hundredths: 12.346 becomes 12.35.
    // stageResult replaces the "none" that RunReport::Build put there.
    r["stageResultSeconds"] = s->result == SkirmishResult::Result::none ? nlohmann::json() : nlohmann::json(std::round(s->resultSeconds * 100.0) / 100.0);
  });
  return true;
}();
}  // namespace

}  // namespace game
