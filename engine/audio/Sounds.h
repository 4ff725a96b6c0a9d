#pragma once
// Named sounds. Every sound of the game is a small JSON recipe under content/sounds/
// ("sounds/hit.json" is the sound "hit", "sounds/music/menu.json" is "music/menu"),
// synthesized the first time it is asked for and kept for the run.
//
//   engine::Sounds::Get("hit")  -> the clip, or null (logged once) for an unknown or bad
//                                  recipe; every play call treats null as "nothing".
//
// An `AudioClip*` field in a template is authored as the sound's name ("clip": "hit").
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"

namespace engine {

class AudioClip;

class Sounds {
 public:
  static const AudioClip* Get(const std::string& name);
  // Synthesizes ahead of need (music before a scene starts) so the first play does not stall.
  static void Preload(const std::vector<std::string>& names);
  // Whether a recipe of that name exists (it may still be invalid).
  static bool Exists(const std::string& name);
  // Every recipe name under content/sounds/, sorted.
  static std::vector<std::string> Names();
  // Forgets every clip (tests, content switch). Stops the main mixer's voices first,
  // since they point at the clips.
  static void Clear();
};

template <>
struct ValueReader<const AudioClip*> {
  static void Read(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx);
};

}  // namespace engine
