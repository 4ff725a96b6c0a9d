#pragma once
// Articulated rigs: a fighter's look as bones carrying procedural sprites.
//
// A bone hangs from its parent at `along` (0 = the parent's pivot, 1 = its far end)
// plus `pivot`, and extends `length` world units in `direction` (degrees; -90 hangs
// down, 90 points up). Its rest rotation is 0, so poses are plain angles: a positive
// rotation swings a hanging limb forward (towards +x, the way the rig faces).
//
// Parts are what is drawn: "limb" (a capsule along the bone), "box" (a rounded box
// along it) or a free "sprite" in the bone's frame. Colours name palette slots
// ("suit", "trim", ...) or are "#RRGGBB", so a costume recolours by swapping slots.
// Proportions scale each bone group's lengths and widths (a brute's arms, a boss's
// bulk); accessories are named sets of extra bones and parts (cape, visor, horns)
// that a kind switches on with "use".
//
//   { "assetType": "Rig", "base": "rigs/humanoid.rig.json",
//     "palette": { "suit": "#2a6fdb" }, "proportions": { "arm": [1, 1.2] }, "use": ["cape", "visor"] }
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class RigPartKind { limb, box, sprite };

struct RigPart {
  std::string name;  // the part's object name; empty: "<bone>Part<i>"
  RigPartKind kind = RigPartKind::limb;
  Sprite sprite;  // for kind sprite
  std::string color = "suit";  // a palette slot or "#RRGGBB"
  int order = 0;  // drawing order within the rig (higher is nearer)
  bool outline = true;
  float roundness = 0.45f;  // box: corner radius as a share of the width
  static void Describe(Fields<RigPart>& f);
};

struct RigBone {
  std::string name;
  std::string parent;  // empty: the rig's root
  float along = 0.0f;
  Vec2 pivot{};
  float length = 0.0f;
  float width = 0.1f;
  float direction = -90.0f;
  std::string group;  // proportions key
  std::vector<RigPart> parts;
  static void Describe(Fields<RigBone>& f);
};

class RigDefinition : public DataAsset {
 public:
  RigDefinition* base = nullptr;
  std::map<std::string, Color> palette;
  Color outlineColor = Color::Hex(0x14121c);
  float outlineWidth = -1.0f;  // world units; below 0 inherits (0.025 at the bottom)
  float scale = 0.0f;          // overall size; 0 inherits (1 at the bottom)
  std::map<std::string, Vec2> proportions;  // group -> (length, width) multipliers
  std::vector<RigBone> bones;
  // An accessory's bones are added; one named like an existing bone adds its parts to it.
  std::map<std::string, std::vector<RigBone>> accessories;
  std::vector<std::string> use;  // accessories worn; empty inherits
  std::vector<std::string> feet;  // bones whose far ends stand on the ground at rest

  static void Describe(Fields<RigDefinition>& f);

  // Everything folded in from the base rigs, accessories attached.
  struct Resolved {
    std::map<std::string, Color> palette;
    Color outlineColor;
    float outlineWidth = 0.025f;
    float scale = 1.0f;
    std::map<std::string, Vec2> proportions;
    std::vector<RigBone> bones;  // parents before children
    std::vector<std::string> feet;
  };
  // Errors (unknown parent, unknown accessory, a loop of bases) go to ctx.
  Resolved Resolve(LoadContext& ctx, const std::vector<std::string>& extraAccessories = {}) const;
};

// Builds a rig under its object (as the child "Rig") when it awakes. Sits beside the
// Animator on a fighter's animation object; a costume swaps palette slots.
class RigBuilder : public Component {
 public:
  RigDefinition* rig = nullptr;
  std::map<std::string, Color> palette;      // costume: slot overrides
  std::vector<std::string> accessories;      // worn on top of the rig's own
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Describe(Fields<RigBuilder>& f);

  void Awake() override;
  // Replaces the built rig (after a costume change) and rebinds the animator.
  void Rebuild();
  GameObject* rigRoot() const { return root_.Get(); }

  // Builds `def` under parent as an object named "Rig"; returns it (nullptr without def).
  static GameObject* Build(const RigDefinition& def, Transform& parent, const std::map<std::string, Color>& palette = {},
                           const std::vector<std::string>& accessories = {}, const std::string& sortingLayer = "Default",
                           int sortingOrder = 0);

 private:
  Ref<GameObject> root_;
};

}  // namespace engine
