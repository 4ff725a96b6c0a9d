#include "engine/anim/PoseLibrary.h"

#include "engine/assets/ReadValue.h"

#include <set>

namespace engine {

void ValueReader<Pose>::Read(const nlohmann::json& j, Pose& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error(std::string("expected a pose object, got ") + JsonTypeName(j));
    return;
  }
  out = Pose{};
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto scope = ctx.Push(it.key());
    const auto& v = it.value();
    if (it.key() == "extends") {
      ReadValue(v, out.extends, ctx);
      continue;
    }
    BonePose& b = out.bones[it.key()];
    if (v.is_number()) {
      float r = 0;
      ReadInRange(v, r, -Limits::kAngle, Limits::kAngle, ctx);
      b.rotation = r;
      continue;
    }
    if (!v.is_object()) {
      ctx.Error(std::string("expected a rotation in degrees or { rotation, offset, scale }, got ") + JsonTypeName(v));
      continue;
    }
    for (auto f = v.begin(); f != v.end(); ++f) {
      auto s2 = ctx.Push(f.key());
      if (f.key() == "rotation") {
        float r = 0;
        ReadInRange(f.value(), r, -Limits::kAngle, Limits::kAngle, ctx);
        b.rotation = r;
      } else if (f.key() == "offset" || f.key() == "scale") {
        const bool scale = f.key() == "scale";
        Vec2 p = scale ? Vec2{1, 1} : Vec2{};
        ReadInRange(f.value(), p, scale ? -Limits::kScale : -Limits::kDistance, scale ? Limits::kScale : Limits::kDistance, ctx);
        (scale ? b.scale : b.offset) = p;
      } else {
        ctx.Error("unknown bone field \"" + f.key() + "\"; expected rotation, offset or scale");
      }
    }
  }
}

void PoseLibrary::Describe(Fields<PoseLibrary>& f) {
  f.Field("base", &PoseLibrary::base).Field("bones", &PoseLibrary::bones).Field("poses", &PoseLibrary::poses);
}

// The depth cap ends the walk when bases form a loop: at most 16 libraries are searched, this one
// included. The result points into the map of the library that holds it.
const std::string* PoseLibrary::BonePath(const std::string& bone) const {
  int depth = 0;
  for (const PoseLibrary* lib = this; lib && depth < 16; lib = lib->base, ++depth)
    if (auto it = lib->bones.find(bone); it != lib->bones.end()) return &it->second;
  return nullptr;
}

const Pose* PoseLibrary::FindPose(const std::string& name) const {
  int depth = 0;
  for (const PoseLibrary* lib = this; lib && depth < 16; lib = lib->base, ++depth)
    if (auto it = lib->poses.find(name); it != lib->poses.end()) return &it->second;
  return nullptr;
}

// Each name is looked up from this library, so an override here also reaches inherited poses that
// extend it. If guard sets ArmR to 70 and punch extends it with 95, the chain is punch, guard; the
// reverse walk writes 70, then 95. A broken chain returns with out empty.
bool PoseLibrary::Resolve(const std::string& name, std::map<std::string, BonePose>& out, LoadContext& ctx) const {
  out.clear();
  // Folded from the most basic pose up, so a later pose's values win.
  std::vector<const Pose*> chain;
  std::set<std::string> seen;
  std::string next = name;
  while (!next.empty()) {
    if (!seen.insert(next).second) {
      ctx.Error("pose \"" + name + "\" of " + assetPath() + " extends itself through \"" + next + "\"");
      return false;
    }
    const Pose* p = FindPose(next);
    if (!p) {
      ctx.Error(next == name ? "no pose \"" + name + "\" in " + assetPath()
                             : "pose \"" + name + "\" extends \"" + next + "\", which " + assetPath() + " does not have");
      return false;
    }
    chain.push_back(p);
    next = p->extends;
  }
  bool ok = true;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& [bone, value] : (*it)->bones) {
      // An unknown bone is skipped but the fold goes on, so one call reports them all and out
      // still holds the known bones.
      if (!BonePath(bone)) {
        ctx.Error("pose \"" + name + "\" of " + assetPath() + " moves bone \"" + bone + "\", which is not in its bones");
        ok = false;
        continue;
      }
      BonePose& b = out[bone];
      if (value.rotation) b.rotation = value.rotation;
      if (value.offset) b.offset = value.offset;
      if (value.scale) b.scale = value.scale;
    }
  return ok;
}

static const bool kPoseLibraryRegistered = Assets::RegisterType<PoseLibrary>("PoseLibrary");

}  // namespace engine
