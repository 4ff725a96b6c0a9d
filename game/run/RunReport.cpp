#include "game/run/RunReport.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/run/LaunchOptions.h"

namespace game {
namespace {
std::vector<std::pair<std::string, RunReport::Section>>& Sections() {
  static std::vector<std::pair<std::string, RunReport::Section>> s;
  return s;
}
}  // namespace

LaunchOptions& Launch() {
  static LaunchOptions o;
  return o;
}

void RunReport::AddSection(std::string name, Section section) {
  for (auto& [n, s] : Sections())
    if (n == name) {
      s = std::move(section);
      return;
    }
  Sections().emplace_back(std::move(name), std::move(section));
}

nlohmann::json RunReport::Build() {
  nlohmann::json r;
  engine::Scene* scene = engine::SceneManager::activeScene();
  r["scene"] = scene ? scene->name() : "";
  r["frames"] = engine::Time::frameCount();
  r["seconds"] = engine::Time::unscaledTime();
  r["seed"] = Launch().seed;
  r["stageResult"] = "none";
  r["player"] = nullptr;
  r["units"] = nlohmann::json::array();
  r["kills"] = nlohmann::json::object();
  r["hitsDealtByPlayer"] = 0;
  r["hitsTakenByPlayer"] = 0;
  for (auto& [name, section] : Sections()) section(r);
  return r;
}

bool RunReport::Write(const std::string& path) {
  nlohmann::json r = Build();
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      engine::Log::Error("report: cannot write {}", path);
      return false;
    }
    out << r.dump(2) << '\n';
    if (!out.good()) {
      engine::Log::Error("report: write to {} failed", path);
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    engine::Log::Error("report: cannot move {} into place", path);
    return false;
  }
  return true;
}

}  // namespace game
