/*
 * Turns sound names into clips: a name becomes a recipe path, the JSON is parsed and synthesized,
 * and the clip is cached. Names that fail are remembered too, so they are neither retried nor
 * logged again until Clear. Template fields take the same path through ValueReader, which reports
 * a missing recipe as a content error.
 */
#include "engine/audio/Sounds.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/ReadValue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct SoundCache {
  // Each clip sits behind its own pointer, so the raw pointers given out by Get stay valid while
  // the map grows, until Clear.
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> failed;  // asked for and not made: logged once
};
SoundCache& Cache() {
  static SoundCache c;
  return c;
}

std::string RecipePath(const std::string& name) { return "sounds/" + name + ".json"; }

// --check-content: every recipe parses (rendering is left to the run; a parse catches
// every authoring mistake the renderer could trip on).
const bool kCheckerRegistered = [] {
  Assets::RegisterChecker("sounds/", [](const std::string&, const nlohmann::json& j, LoadContext& ctx) {
    synth::Parse(j, ctx);
  });
  return true;
}();

}  // namespace

const AudioClip* Sounds::Get(const std::string& name) {
  SoundCache& c = Cache();
  if (auto it = c.clips.find(name); it != c.clips.end()) return it->second.get();
  if (c.failed.count(name)) return nullptr;
  const std::string path = RecipePath(name);
  if (name.empty() || !Assets::Exists(path)) {
    Log::Warn("Sounds: no sound \"{}\" ({} not found); it will stay silent", name, path);
    c.failed.insert(name);
    return nullptr;
  }
  LoadContext ctx(path);
  auto j = Assets::ReadJson(path, &ctx);
  std::optional<synth::Recipe> recipe;
  if (j) recipe = synth::Parse(*j, ctx);
  // Empty both when the JSON could not be read and when Parse found errors in it.
  if (!recipe) {
    Log::Warn("Sounds: sound \"{}\" has errors in {}; it will stay silent", name, path);
    c.failed.insert(name);
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>(synth::Render(*recipe, name));
  const AudioClip* raw = clip.get();
  c.clips.emplace(name, std::move(clip));
  return raw;
}

void Sounds::Preload(const std::vector<std::string>& names) {
  for (auto& n : names) Get(n);
}

bool Sounds::Exists(const std::string& name) { return !name.empty() && Assets::Exists(RecipePath(name)); }

std::vector<std::string> Sounds::Names() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const fs::path dir = Assets::FullPath("sounds");
  std::error_code ec;
  // A missing directory sets the error code instead of throwing, and the list comes back empty.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = fs::relative(it->path(), dir).generic_string();
    // Drops the five characters of ".json", so "music/menu.json" becomes "music/menu".
    out.push_back(rel.substr(0, rel.size() - 5));
  }
  std::sort(out.begin(), out.end());
  return out;
}

void Sounds::Clear() {
  // Voices point at the clips: silence them at once, not with the usual fade.
  AudioMixer::Main().Reset();
  Cache().clips.clear();
  Cache().failed.clear();
}

void ValueReader<const AudioClip*>::Read(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) {
    ctx.Error(std::string("expected the name of a sound, got ") + JsonTypeName(j));
    return;
  }
  const std::string name = j.get<std::string>();
  // Checked ahead of Get so that a wrong name becomes an error at this field. A recipe that exists
  // but is invalid passes here and gives null below.
  if (!Sounds::Exists(name)) {
    ctx.Error("no sound \"" + name + "\" (expected content/sounds/" + name + ".json)");
    return;
  }
  out = Sounds::Get(name);
}

}  // namespace engine
