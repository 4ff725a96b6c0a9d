/*
 * Turns the physics JSON into a PhysicsSettings and a table of layer names, and keeps the active
 * settings in static state. LoadSettings parses into local values, then replaces the state, raises
 * the revision and hands the names to Layers. The content checker runs the same Parse but drops
 * the values, so both report the same errors. Within Parse the layer names must be read before the
 * collision pairs, which refer to them.
 */
#include "engine/physics/Physics.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/ReadValue.h"

namespace engine {
namespace {

// Keys outside this set are reported as unknown, so a new setting has to be added here as well as
// in Parse.
const std::set<std::string> kKeys = {"gravity", "velocityIterations", "positionIterations", "queriesHitTriggers",
                                     "queriesStartInColliders", "layers", "ignoreCollisions",
                                     "allowCollisions"};

// Unused slots hold an empty name and are skipped, so looking up "" gives -1 and not the first
// free slot.
int LayerIndex(const std::array<std::string, Layers::kCount>& names, const std::string& name) {
  for (int i = 0; i < Layers::kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

void ReadIterations(const nlohmann::json& j, const char* key, int& out, LoadContext& ctx) {
  if (!j.contains(key)) return;
  auto scope = ctx.Push(key);
  // Starts from the current setting, so a read that leaves v alone keeps it. A value such as 0 or
  // 101 is reported and out stays unchanged.
  int v = out;
  ReadValue(j[key], v, ctx);
  if (v < 1 || v > 100)
    ctx.Error("expected an iteration count from 1 to 100");
  else
    out = v;
}

void ReadPairs(const nlohmann::json& j, const char* key, const std::array<std::string, Layers::kCount>& names,
               LoadContext& ctx, PhysicsSettings& out, bool collide) {
  if (!j.contains(key)) return;
  auto scope = ctx.Push(key);
  const auto& pairs = j[key];
  if (!pairs.is_array()) {
    ctx.Error("expected a list of [layer, layer] pairs");
    return;
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto s = ctx.Push(i);
    const auto& p = pairs[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
      ctx.Error("expected a pair of layer names, e.g. [\"Player\", \"Enemy\"]");
      continue;
    }
    int side[2];
    bool ok = true;
    for (int k = 0; k < 2; ++k) {
      std::string name = p[k].get<std::string>();
      // Codes for a side: -2 is the wildcard, -1 an unknown name, anything else a layer index.
      // Both sides are looked up before the pair is dropped, so two wrong names give two errors.
      side[k] = name == "*" ? -2 : LayerIndex(names, name);
      if (side[k] == -1) {
        auto s2 = ctx.Push(static_cast<size_t>(k));
        ctx.Error("no layer named \"" + name + "\"");
        ok = false;
      }
    }
    if (!ok) continue;
    // Visits every (a, b) the pair matches and writes both directions to keep the matrix
    // symmetric. With Player at 8 and Enemy at 9, ignoring them clears bit 9 of mask 8 and bit 8
    // of mask 9.
    for (int a = 0; a < Layers::kCount; ++a)
      for (int b = 0; b < Layers::kCount; ++b) {
        bool matchA = side[0] == -2 || side[0] == a;
        bool matchB = side[1] == -2 || side[1] == b;
        if (!matchA || !matchB) continue;
        if (collide) {
          out.collisionMask[a] |= 1u << b;
          out.collisionMask[b] |= 1u << a;
        } else {
          out.collisionMask[a] &= ~(1u << b);
          out.collisionMask[b] &= ~(1u << a);
        }
      }
  }
}

// Registered at start-up so --check-content validates the physics file.
const bool kChecker = [] {
  Assets::RegisterChecker("physics.json", [](const std::string&, const nlohmann::json& j, LoadContext& ctx) {
    PhysicsSettings s;
    std::array<std::string, Layers::kCount> names;
    Physics::Parse(j, ctx, s, names);
  });
  return true;
}();

}  // namespace

void Physics::Parse(const nlohmann::json& j, LoadContext& ctx, PhysicsSettings& out,
                    std::array<std::string, Layers::kCount>& names) {
  (void)kChecker;
  if (!j.is_object()) {
    ctx.Error("the physics settings are a JSON object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kKeys.count(it.key())) {
      auto scope = ctx.Push(it.key());
      ctx.Error("unknown setting \"" + it.key() + "\"");
    }
  if (j.contains("gravity")) {
    auto scope = ctx.Push("gravity");
    ReadValue(j["gravity"], out.gravity, ctx);
  }
  ReadIterations(j, "velocityIterations", out.velocityIterations, ctx);
  ReadIterations(j, "positionIterations", out.positionIterations, ctx);
  if (j.contains("queriesHitTriggers")) {
    auto scope = ctx.Push("queriesHitTriggers");
    ReadValue(j["queriesHitTriggers"], out.queriesHitTriggers, ctx);
  }
  if (j.contains("queriesStartInColliders")) {
    auto scope = ctx.Push("queriesStartInColliders");
    ReadValue(j["queriesStartInColliders"], out.queriesStartInColliders, ctx);
  }

  // Slot 0 is named even when the file has no layer list, so pairs can refer to "Default".
  names.fill("");
  names[0] = "Default";
  if (j.contains("layers")) {
    auto scope = ctx.Push("layers");
    const auto& l = j["layers"];
    if (!l.is_array()) {
      ctx.Error("expected a list of layer names, index = layer number");
    } else if (l.size() > static_cast<size_t>(Layers::kCount)) {
      // A list that is too long is dropped whole, not cut to fit.
      ctx.Error("at most 32 layers");
    } else {
      for (size_t i = 0; i < l.size(); ++i) {
        auto s = ctx.Push(i);
        if (!l[i].is_string()) {
          ctx.Error(std::string("expected a layer name (or \"\" for an unused layer), got ") + JsonTypeName(l[i]));
          continue;
        }
        std::string name = l[i].get<std::string>();
        if (i == 0 && name != "Default") {
          ctx.Error("layer 0 is \"Default\"");
          continue;
        }
        // Only earlier slots are filled at this point, so the second use of a name is the one
        // reported, and its slot stays empty. Index 0 is exempt because "Default" would match its
        // own prefilled entry.
        if (!name.empty() && LayerIndex(names, name) >= 0 && i != 0) {
          ctx.Error("layer \"" + name + "\" is named twice");
          continue;
        }
        names[i] = name;
      }
    }
  }

  // Ignores go first so that an allowed pair can make an exception to a "*" ignore; the other
  // order would wipe it out.
  ReadPairs(j, "ignoreCollisions", names, ctx, out, false);
  ReadPairs(j, "allowCollisions", names, ctx, out, true);
}

bool Physics::LoadSettings(const std::string& relative) {
  LoadContext ctx(relative);
  auto j = Assets::ReadJson(relative, &ctx);
  if (!j) return false;  // already logged with the file
  // Begins from defaults, not from state_, so settings absent from the file do not carry over from
  // an earlier load or from IgnoreLayerCollision.
  PhysicsSettings s;
  std::array<std::string, Layers::kCount> names;
  Parse(*j, ctx, s, names);
  // Installed even if Parse reported errors; the return value tells the caller. Only a file that
  // could not be read leaves the old settings in place.
  state_ = s;
  ++revision_;
  for (int i = 0; i < Layers::kCount; ++i) Layers::SetName(i, names[i]);
  return ctx.ok();
}

void Physics::ResetSettings() {
  state_ = PhysicsSettings{};
  ++revision_;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  if (ignore) {
    state_.collisionMask[a] &= ~(1u << b);
    state_.collisionMask[b] &= ~(1u << a);
  } else {
    state_.collisionMask[a] |= 1u << b;
    state_.collisionMask[b] |= 1u << a;
  }
  ++revision_;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // Outside the range nothing counts as ignored, which agrees with the full mask
  // GetLayerCollisionMask returns there.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return ((state_.collisionMask[a] >> b) & 1u) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  return layer >= 0 && layer < Layers::kCount ? state_.collisionMask[layer] : 0xffffffffu;
}

}  // namespace engine
