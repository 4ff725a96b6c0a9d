// The flow's part of the run report: `pause` (the pause menu, world time, the scale in
// force) and `sceneLoads` (every scene the run loaded, in order).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/run/RunReport.h"

namespace game {
namespace {

std::vector<std::string>& Loads() {
  static std::vector<std::string> loads;
  return loads;
}

const bool kSections = [] {
  engine::SceneManager::sceneLoaded().Connect([](engine::Scene& s) { Loads().push_back(s.name()); }).Release();
  RunReport::AddSection("pause", [](nlohmann::json& r) {
    r["pause"] = {{"paused", BattleState::IsMenuOpen()},
                  {"timeStopped", BattleState::IsTimeStopped()},
                  {"timeScale", engine::Time::timeScale()}};
  });
  RunReport::AddSection("sceneLoads", [](nlohmann::json& r) { r["sceneLoads"] = Loads(); });
  return true;
}();

}  // namespace
}  // namespace game
