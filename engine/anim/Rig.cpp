#include "engine/anim/Rig.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

SIDEBRAWL_ENUM_NAMES(engine::RigPartKind, "limb", "box", "sprite");

namespace engine {

void RigPart::Describe(Fields<RigPart>& f) {
  f.Field("name", &RigPart::name).Field("kind", &RigPart::kind).Field("sprite", &RigPart::sprite);
  f.Field("color", &RigPart::color)
      .Field("order", &RigPart::order).Range(-Limits::kCount, Limits::kCount)
      .Field("outline", &RigPart::outline);
  f.Field("roundness", &RigPart::roundness).Range(0, Limits::kScale);
}

void RigBone::Describe(Fields<RigBone>& f) {
  f.Field("name", &RigBone::name)
      .Field("parent", &RigBone::parent)
      .Field("along", &RigBone::along).Range(-Limits::kDistance, Limits::kDistance);
  f.Field("pivot", &RigBone::pivot).Range(-Limits::kDistance, Limits::kDistance)
      .Field("length", &RigBone::length).Range(0, Limits::kDistance)
      .Field("width", &RigBone::width).Range(0, Limits::kDistance);
  f.Field("direction", &RigBone::direction).Range(-Limits::kAngle, Limits::kAngle)
      .Field("group", &RigBone::group)
      .Field("parts", &RigBone::parts);
}

void RigDefinition::Describe(Fields<RigDefinition>& f) {
  f.Field("base", &RigDefinition::base).Field("palette", &RigDefinition::palette);
  f.Field("outlineColor", &RigDefinition::outlineColor)
      .Field("outlineWidth", &RigDefinition::outlineWidth).Range(0, Limits::kDistance);
  f.Field("scale", &RigDefinition::scale).Range(0, Limits::kScale).Field("proportions", &RigDefinition::proportions);
  f.Field("bones", &RigDefinition::bones).Field("accessories", &RigDefinition::accessories);
  f.Field("use", &RigDefinition::use).Field("feet", &RigDefinition::feet);
}

// Works on copies, so the definitions themselves are never changed and one rig can be resolved
// with different extras. Errors do not stop it: the result holds whatever could be put together.
RigDefinition::Resolved RigDefinition::Resolve(LoadContext& ctx, const std::vector<std::string>& extra) const {
  // Base first, so this rig's values land on top.
  std::vector<const RigDefinition*> chain;
  for (const RigDefinition* r = this; r; r = r->base) {
    // Rigs are compared by address. On a repeat the walk stops, and the rigs gathered so far are
    // still folded.
    if (std::find(chain.begin(), chain.end(), r) != chain.end()) {
      ctx.Error("rig " + assetPath() + " is its own base");
      break;
    }
    chain.insert(chain.begin(), r);
  }
  Resolved out;
  std::map<std::string, std::vector<RigBone>> accessories;
  std::vector<std::string> use;
  // A bone with a known name replaces the whole earlier bone, parts included, but keeps its place
  // in the list. Fields the new one leaves out are not inherited from the old one.
  auto addBone = [&](const RigBone& b, std::vector<RigBone>& bones) {
    for (auto& existing : bones)
      if (existing.name == b.name) {
        existing = b;
        return;
      }
    bones.push_back(b);
  };
  for (const RigDefinition* r : chain) {
    for (auto& [k, v] : r->palette) out.palette[k] = v;
    for (auto& [k, v] : r->proportions) out.proportions[k] = v;
    for (auto& [k, v] : r->accessories) accessories[k] = v;
    for (auto& b : r->bones) addBone(b, out.bones);
    // Lists of accessories worn and of feet replace the base's list as a whole, unlike the maps
    // above, which merge key by key.
    if (!r->use.empty()) use = r->use;
    if (!r->feet.empty()) out.feet = r->feet;
    if (r->scale > 0.0f) out.scale = r->scale;
    // Zero is a real value here, meaning no outline, so only a negative width inherits. For scale,
    // zero already means inherit.
    if (r->outlineWidth >= 0.0f) out.outlineWidth = r->outlineWidth;
    out.outlineColor = r->outlineColor;
  }
  for (auto& e : extra)
    if (std::find(use.begin(), use.end(), e) == use.end()) use.push_back(e);
  for (auto& name : use) {
    auto it = accessories.find(name);
    if (it == accessories.end()) {
      auto s = ctx.Push("use");
      ctx.Error("no accessory \"" + name + "\" in rig " + assetPath() + " or its bases");
      continue;
    }
    for (const RigBone& b : it->second) {
      auto existing = std::find_if(out.bones.begin(), out.bones.end(), [&](const RigBone& o) { return o.name == b.name; });
      // Only the parts are taken when the bone exists; the accessory's own pivot, length and
      // parent for it are ignored. Bones added by an earlier accessory count as existing too.
      if (existing != out.bones.end()) existing->parts.insert(existing->parts.end(), b.parts.begin(), b.parts.end());
      else out.bones.push_back(b);
    }
  }
  // Parents before children; a bone whose parent never appears is reported and dropped.
  std::vector<RigBone> ordered;
  // Each pass places the bones whose parent is already placed. For the list Hand (on Arm), Arm (on
  // Chest), Chest, the first pass places Chest, the second Arm, the third Hand. A pass that places
  // nothing ends the loop, which is how a cycle of parents is caught.
  std::set<std::string> placed;
  bool progress = true;
  while (progress && ordered.size() < out.bones.size()) {
    progress = false;
    for (auto& b : out.bones)
      if (!placed.count(b.name) && (b.parent.empty() || placed.count(b.parent))) {
        ordered.push_back(b);
        placed.insert(b.name);
        progress = true;
      }
  }
  // This also catches the descendants of a dropped bone, since their parent was never placed
  // either.
  for (auto& b : out.bones)
    if (!placed.count(b.name)) {
      auto s = ctx.Push("bones");
      ctx.Error("bone \"" + b.name + "\" of rig " + assetPath() + " hangs from \"" + b.parent +
                "\", which is not a bone (or the bones form a loop)");
    }
  out.bones = std::move(ordered);
  return out;
}

void RigBuilder::Describe(Fields<RigBuilder>& f) {
  f.Field("rig", &RigBuilder::rig).Required()
      .Field("palette", &RigBuilder::palette)
      .Field("accessories", &RigBuilder::accessories);
  f.Field("sortingLayerName", &RigBuilder::sortingLayerName)
      .Field("sortingOrder", &RigBuilder::sortingOrder).Range(-Limits::kCount, Limits::kCount);
}

// A rig already built by an earlier call to Rebuild is kept.
void RigBuilder::Awake() {
  if (!root_) Rebuild();
}

void RigBuilder::Rebuild() {
  if (GameObject* old = root_.Get()) {
    // Renamed at once so the new rig alone answers to "Rig" when the animator rebinds.
    old->SetName("Rig (old)");
    old->SetActive(false);
    Destroy(old);
  }
  root_ = rig ? Build(*rig, transform(), palette, accessories, sortingLayerName, sortingOrder) : nullptr;
  // Rebinding comes last, when the new bones exist for the animator to find.
  if (Animator* a = GetComponent<Animator>()) a->Rebind();
}

namespace {

// A slot starting with # is parsed as a colour; any other text must be a palette key.
Color PartColor(const std::string& slot, const std::map<std::string, Color>& palette, LoadContext& ctx) {
  if (!slot.empty() && slot[0] == '#') {
    Color c;
    ReadValue(nlohmann::json(slot), c, ctx);
    return c;
  }
  auto it = palette.find(slot);
  if (it != palette.end()) return it->second;
  ctx.Error("no palette slot \"" + slot + "\"");
  return Color::Hex(0xff00ff);  // loud on purpose: a missing slot must be seen
}

}  // namespace

// Creates the objects in one pass over the resolved bones. The costume is laid over the palette
// after Resolve, so it wins over the rig and its bases alike.
GameObject* RigBuilder::Build(const RigDefinition& def, Transform& parent, const std::map<std::string, Color>& costume,
                              const std::vector<std::string>& extra, const std::string& sortingLayer, int sortingOrder) {
  LoadContext ctx(def.assetPath().empty() ? std::string("(rig built in code)") : def.assetPath());
  RigDefinition::Resolved r = def.Resolve(ctx, extra);
  for (auto& [k, v] : costume) r.palette[k] = v;
  Scene& scene = parent.gameObject().scene();
  GameObject* root = scene.CreateGameObject("Rig", &parent);
  root->transform().SetLocalScale({r.scale, r.scale});
  auto* group = root->AddComponent<SortingGroup>();
  group->sortingLayerName = sortingLayer;
  group->sortingOrder = sortingOrder;

  struct Built {
    Transform* t;
    Vec2 tip;  // far end in the bone's frame
    float lengthMul, widthMul;
  };
  // Holds the finished bones by name. The lookup of a parent below cannot miss, because Resolve
  // lists parents first and drops bones without one.
  std::map<std::string, Built> built;
  for (const RigBone& b : r.bones) {
    Vec2 mul{1, 1};
    if (auto it = r.proportions.find(b.group); it != r.proportions.end()) mul = it->second;
    Transform* parentT = &root->transform();
    Vec2 at = b.pivot;
    if (!b.parent.empty()) {
      const Built& p = built.at(b.parent);
      parentT = p.t;
      // The parent's proportions move the joint, so a child stays attached when its parent grows.
      // For a parent of length 0.4 pointing down with multipliers (1.5, 1.2), the tip is (0,
      // -0.6); a child with along 1 and pivot (0.1, 0.05) lands at (0.12, -0.525).
      at = p.tip * b.along + Vec2{b.pivot.x * p.widthMul, b.pivot.y * p.lengthMul};
    }
    GameObject* bone = scene.CreateGameObject(b.name, parentT);
    bone->transform().SetLocalPosition(at);
    const float len = b.length * mul.x;
    const float wid = b.width * mul.y;
    const Vec2 dir = Rotate({1, 0}, b.direction);
    built[b.name] = {&bone->transform(), dir * len, mul.x, mul.y};
    for (size_t i = 0; i < b.parts.size(); ++i) {
      const RigPart& part = b.parts[i];
      auto scope0 = ctx.Push("bones");
      auto scope1 = ctx.Push(b.name);
      std::string name = part.name.empty() ? b.name + "Part" + std::to_string(i) : part.name;
      GameObject* g = scene.CreateGameObject(name, &bone->transform());
      auto* sr = g->AddComponent<SpriteRenderer>();
      switch (part.kind) {
        case RigPartKind::limb:
          // The capsule is one width longer than the bone, so its round ends reach half a width
          // past both joints and neighbouring limbs overlap. Width 0.1 and length 0.4 give a shape
          // of 0.1 by 0.5, centred halfway along the bone.
          sr->sprite = Sprite::Capsule({wid, len + wid}, dir * (len * 0.5f));
          // The shape's long side is its y axis, so a bone at -90 degrees needs no turn and one at
          // 0 needs 90.
          sr->sprite.rotation = b.direction + 90.0f;
          break;
        case RigPartKind::box:
          sr->sprite = Sprite::Rounded({wid, len}, wid * part.roundness, dir * (len * 0.5f));
          sr->sprite.rotation = b.direction + 90.0f;
          break;
        case RigPartKind::sprite:
          sr->sprite = part.sprite;
          // Free shapes follow the group's proportions as a whole.
          g->transform().SetLocalScale({mul.y, mul.x});
          break;
      }
      sr->color = PartColor(part.color, r.palette, ctx);
      sr->sortingLayerName = sortingLayer;
      sr->sortingOrder = part.order;
      sr->outlineColor = r.outlineColor;
      // The root's scale enlarges the outline too, so dividing by it keeps the width in world
      // units: 0.025 at scale 2 becomes 0.0125 here. The lower bound keeps the divisor away from
      // zero.
      sr->outlineWidth = part.outline ? r.outlineWidth / std::max(0.01f, r.scale) : 0.0f;
    }
  }
  // Stand the rig on its object's origin: the lowest foot end touches y = 0.
  if (!r.feet.empty()) {
    float lowest = 1e9f;
    for (auto& f : r.feet)
      if (auto it = built.find(f); it != built.end())
        lowest = std::min(lowest, root->transform().InverseTransformPoint(it->second.t->TransformPoint(it->second.tip)).y);
    // The lowest point is measured in the root's own frame, so it is scaled before it becomes an
    // offset: -0.9 at scale 2 lifts the root by 1.8. If no foot name matched a bone, lowest keeps
    // its start value and the root stays put.
    if (lowest < 1e8f) root->transform().SetLocalPosition({0, -lowest * r.scale});
  }
  return root;
}

static const bool kRigRegistered = Assets::RegisterType<RigDefinition>("Rig");
SIDEBRAWL_COMPONENT(RigBuilder);

// --check-content: a rig must resolve (parents, accessories, palette slots).
static const bool kRigChecker = [] {
  Assets::RegisterChecker("rigs/", [](const std::string& relative, const nlohmann::json&, LoadContext& ctx) {
    auto* def = dynamic_cast<RigDefinition*>(Assets::LoadAny(relative, &ctx));
    if (!def) {
      // LoadAny may already have reported why it failed; this message is for a file that loaded as
      // another asset type.
      if (ctx.ok()) ctx.Error("expected a rig (\"assetType\": \"Rig\")");
      return;
    }
    RigDefinition::Resolved r = def->Resolve(ctx);
    for (auto& b : r.bones)
      for (size_t i = 0; i < b.parts.size(); ++i) {
        const std::string& slot = b.parts[i].color;
        if (!slot.empty() && slot[0] != '#' && !r.palette.count(slot)) {
          auto s0 = ctx.Push("bones");
          auto s1 = ctx.Push(b.name);
          ctx.Error("part " + std::to_string(i) + " uses palette slot \"" + slot + "\", which the rig does not define");
        }
      }
  });
  return true;
}();

}  // namespace engine
