// The stage's part of the run report: `stage` (the sections and how far play got),
// `objectives` (each live evaluator's list), `spawner` (each section's waves), `save`
// (every stored key), and the stage's result once the game manager has one.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleState.h"
#include "game/persistence/SaveData.h"
#include "game/run/RunReport.h"
#include "game/stage/Level.h"
#include "game/stage/LoseObjective.h"
#include "game/stage/SectionSpawner.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/stage/StageGenerator.h"
#include "game/stage/WinObjective.h"

namespace game {
namespace {

// Time and unit counts belong to the evaluator, not to the single objective, so all entries from
// one list show the same timeLeft and unitsLeft. An objective with no linked unit list reports 0
// specified units.
nlohmann::json ObjectiveEntry(const GameObjective& side, const Objective& o, bool met) {
  const SpecifiedUnit* list = o.unitSpecified.Get();
  return {{"side", side.IsWinSide() ? "win" : "lose"},
          {"section", side.gameObject().name()},
          {"name", o.objectiveName},
          {"condition", std::string(engine::EnumName(o.condition))},
          {"met", met},
          {"timeLeft", side.time},
          {"unitsLeft", side.remainingUnits},
          {"specifiedUnitsLeft", list ? list->Remaining() : 0}};
}

void FillStage(nlohmann::json& r) {
  const GameFlags* gm = BattleState::game;
  if (gm && gm->stageResult != "none") r["stageResult"] = gm->stageResult;
  const StageGenerator* gen = StageGenerator::instance;
  const Level* level = Level::instance;
  if (!gen || !level) return;
  r["stage"] = {{"path", gen->stageData ? gen->stageData->assetPath() : ""},
                {"sections", level->totalStage},
                {"currentSection", level->currentStage},
                {"sectionsCleared", level->sectionsCleared},
                {"transitions", level->transitions}};
  if (level->wonAt >= 0.0f) r["stage"]["wonAt"] = level->wonAt;
  nlohmann::json objectives = nlohmann::json::array();
  engine::Scene* scene = engine::SceneManager::activeScene();
  if (scene) {
    for (WinObjective* w : scene->FindObjectsOfType<WinObjective>())
      if (w->objectives)
        for (Objective& o : *w->objectives) objectives.push_back(ObjectiveEntry(*w, o, w->IsMet(o, *w->objectives)));
    for (LoseObjective* l : scene->FindObjectsOfType<LoseObjective>())
      if (l->objectives)
        for (Objective& o : *l->objectives) objectives.push_back(ObjectiveEntry(*l, o, l->IsMet(o)));
  }
  r["objectives"] = std::move(objectives);
}

const bool kSections = [] {
  RunReport::AddSection("stage", FillStage);
  // Per section of the stage: how many units its waves queued and let out, and the
  // most that were alive at once.
  RunReport::AddSection("spawner", [](nlohmann::json& r) {
    if (!StageGenerator::instance) return;
    nlohmann::json list = nlohmann::json::array();
    for (const SpawnerRecord& s : SectionSpawner::records)
      list.push_back({{"section", s.section}, {"queued", s.queued}, {"spawned", s.spawned}, {"mostAlive", s.mostAlive},
                      {"doors", s.doors}});
    r["spawner"] = std::move(list);
  });
  RunReport::AddSection("save", [](nlohmann::json& r) {
    if (SaveData::instance) r["save"] = SaveData::StoredValues();
  });
  return true;
}();

}  // namespace
}  // namespace game
