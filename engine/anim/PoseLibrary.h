#pragma once
// Named poses of a rig, shared by every clip of every kind that uses the rig. A pose
// sets some bones; the bones it leaves out rest (rotation 0, no offset, scale 1), or
// take the values of the pose it "extends".
//
//   { "assetType": "PoseLibrary",
//     "bones": { "Hips": "Rig/Hips", "ArmR": "Rig/Hips/Chest/ArmR" },
//     "poses": { "guard": { "Hips": { "offset": [0, -0.05], "rotation": 4 }, "ArmR": 70 },
//                "punch": { "extends": "guard", "ArmR": 95 } } }
//
// A bone given as a plain number is its rotation in degrees. A library may extend a
// "base" library: it inherits its bones and poses and replaces the ones it names, so a
// heavy kind overrides its stance and keeps everything else.
#include <map>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace engine {

struct BonePose {
  std::optional<float> rotation;  // degrees
  std::optional<Vec2> offset;     // world units, from the bone's rest position
  std::optional<Vec2> scale;
};

struct Pose {
  std::string extends;
  std::map<std::string, BonePose> bones;
};

template <>
struct ValueReader<Pose> {
  static void Read(const nlohmann::json& j, Pose& out, LoadContext& ctx);
};

class PoseLibrary : public DataAsset {
 public:
  PoseLibrary* base = nullptr;
  std::map<std::string, std::string> bones;  // bone name -> path from the animator's object
  std::map<std::string, Pose> poses;

  static void Describe(Fields<PoseLibrary>& f);

  // The path of a bone, looking through the base libraries; nullptr when unknown.
  const std::string* BonePath(const std::string& bone) const;
  const Pose* FindPose(const std::string& name) const;
  // The pose with everything it extends folded in; false (with ctx errors) for an
  // unknown pose, an unknown bone or an "extends" loop.
  bool Resolve(const std::string& name, std::map<std::string, BonePose>& out, LoadContext& ctx) const;
};

}  // namespace engine
