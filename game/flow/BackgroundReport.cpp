// The city's part of the run report: `background`, how many pieces of scenery were laid
// and a checksum of where (their offsets in hundredths of a unit, in laying order), so a
// check can tell that one seed lays one city and another seed another.
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/RunReport.h"
#include "game/stage/background/BackgroundLayout.h"

namespace game {
namespace {

const bool kSection = [] {
  RunReport::AddSection("background", [](nlohmann::json& r) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return;
    const BackgroundLayout layout = MeasureBackground(*scene);
    r["background"] = {{"count", layout.count}, {"checksum", layout.checksum}};
  });
  return true;
}();

}  // namespace
}  // namespace game
