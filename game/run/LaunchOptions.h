#pragma once
// What the command line asked of this run; read by the scenes that build the battle.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LaunchOptions {
  bool headless = false;
  int frames = 0;         // stop after this many frames (0: no limit)
  float seconds = 0.0f;   // stop after this much wall-clock time (0: no limit)
  uint64_t seed = 0;
  std::string scene;      // start scene
  std::string stage;      // stage asset to play
  std::string fighter;    // fighter template or character asset of the player
  std::vector<std::string> allies;   // Skirmish: the player's side besides the player (template paths)
  std::vector<std::string> enemies;  // Skirmish: the other side (template paths)
  bool autoplay = false;  // the AI drives the player's fighter too
  std::string side;       // "hero" or "villain": the side a scene without save data plays (empty: the fighter's)
  std::string inputScript;
  std::string report;
  std::string screenshot;
  std::string dataDir;
  std::string content;
};

LaunchOptions& Launch();

// A fighter named on the command line: a kind ("Grunt") is its template under
// templates/fighters/; anything with a slash or ".json" is already a path.
inline std::string FighterTemplatePath(const std::string& kindOrPath) {
  if (kindOrPath.find('/') != std::string::npos || kindOrPath.find(".json") != std::string::npos) return kindOrPath;
  return "templates/fighters/" + kindOrPath + ".json";
}

}  // namespace game
