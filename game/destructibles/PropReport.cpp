// The props' part of the run report: `props`, every breakable prop of the scene with its
// kind, health, crack stage (walls; 0 for the rest) and whether it still stands.
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/run/RunReport.h"
#include <type_traits>

#include "game/destructibles/BarrelExplode.h"
#include "game/destructibles/Building.h"
#include "game/destructibles/DestroyableWall.h"
#include "game/destructibles/RockBoulder.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

template <class T>
void Add(nlohmann::json& list, engine::Scene& scene, const char* kind) {
  for (T* prop : scene.FindObjectsOfType<T>(true)) {
    const UnitBase* unit = prop->template GetComponent<UnitBase>();
    int crack = 0;
    if constexpr (std::is_same_v<T, DestroyableWall>) crack = prop->crackStage();
    nlohmann::json entry = {{"kind", kind},
                            {"name", prop->gameObject().name()},
                            {"health", unit ? unit->currentHealth : 0.0f},
                            {"crackStage", crack},
                            {"alive", unit && unit->isAlive && prop->gameObject().activeInHierarchy()}};
    if constexpr (std::is_same_v<T, Building>) entry["blastVictims"] = prop->blastVictims();
    list.push_back(std::move(entry));
  }
}

const bool kSection = [] {
  RunReport::AddSection("props", [](nlohmann::json& r) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return;
    nlohmann::json list = nlohmann::json::array();
    Add<DestroyableWall>(list, *scene, "wall");
    Add<BarrelExplode>(list, *scene, "barrel");
    Add<RockBoulder>(list, *scene, "boulder");
    Add<Building>(list, *scene, "building");
    r["props"] = std::move(list);
  });
  return true;
}();

}  // namespace
}  // namespace game
