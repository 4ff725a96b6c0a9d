#pragma once
// An animation clip: keyframed tracks on bones (paths relative to the animator's object)
// and events that call named handlers at chosen times.
//
//   { "assetType": "AnimationClip", "length": 0.5,
//     "tracks": [ { "path": "Rig/Hips/ArmR", "property": "rotation", "keys": [[0, 0], [0.2, 80]] },
//                 { "path": "Rig/Hips/Glow", "property": "color", "keys": [[0, "#ffffff"], [0.5, [1, 0, 0, 1]]] } ],
//     "events": [ { "time": 0.2, "functionName": "Action", "stringParameter": "Hit" } ] }
//
// Fighters rarely key tracks by hand: a clip names a pose library and a list of timed
// poses ("poses": [{ "time": 0, "pose": "guard" }, ...]), and the tracks are built from
// those poses when the clip is first used. "basedOn" reuses another clip's poses,
// events and timing with a different pose library (one kind's own stance) and an
// optional "timeScale" (1.2 plays 20% slower).
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class PoseLibrary;

// position: local position; offset: added to the bone's position at bind time (poses
// stay valid for rigs of other proportions); rotation: local degrees; scale: local
// scale; color: the sprite's colour; visible: the sprite shown (>= 0.5) or hidden;
// alpha: the opacity of an interface branch (its CanvasGroup), 0..1.
enum class AnimatedProperty { position, offset, rotation, scale, color, visible, alpha };
// linear: straight to the next key; step: hold until the next key; smooth: ease in and
// out (what poses use, so a rig does not move like a robot).
enum class Interpolation { linear, step, smooth };

struct Keyframe {
  float time = 0.0f;  // seconds
  float value[4] = {0, 0, 0, 0};
  int width = 0;  // how many values the data gave
  Interpolation interpolation = Interpolation::linear;  // towards the next key
};

// [time, v...] or [time, "#RRGGBB"] for colours.
template <>
struct ValueReader<Keyframe> {
  static void Read(const nlohmann::json& j, Keyframe& out, LoadContext& ctx);
};

struct AnimationTrack {
  std::string path;  // "" is the animator's own object
  AnimatedProperty property = AnimatedProperty::rotation;
  Interpolation interpolation = Interpolation::linear;  // of every key
  std::vector<Keyframe> keys;  // sorted by time once the clip is prepared

  static int Width(AnimatedProperty p);
  // Value at `time` seconds (held before the first and after the last key).
  void Sample(float time, float out[4]) const;

  static void Describe(Fields<AnimationTrack>& f);
};

// An animation event: at `time` the handlers registered for `functionName` on the
// animator get this record.
struct AnimationEvent {
  float time = 0.0f;  // seconds
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;

  static void Describe(Fields<AnimationEvent>& f);
};

struct PoseKey {
  float time = 0.0f;  // seconds
  std::string pose;
  Interpolation interpolation = Interpolation::smooth;  // towards the next key

  static void Describe(Fields<PoseKey>& f);
};

class AnimationClip : public DataAsset {
 public:
  static constexpr float kMinDuration = 0.001f;  // seconds, when not 0
  // Every event is looked at each frame the clip plays; real clips have a handful.
  static constexpr size_t kMaxEvents = 256;
  float length = 0.0f;  // seconds; 0 takes the time of the last key or event
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  PoseLibrary* poseLibrary = nullptr;
  std::vector<PoseKey> poses;
  AnimationClip* basedOn = nullptr;
  float timeScale = 1.0f;

  static void Describe(Fields<AnimationClip>& f);

  // Builds the pose tracks, sorts keys and events and checks them. Runs once; errors
  // name the clip's file and the field. A clip built in code calls it after filling in.
  bool Prepare(LoadContext& ctx);
  bool Prepare();
  void Validate(LoadContext& ctx) override { Prepare(ctx); }
  bool prepared() const { return prepared_; }

  // Valid after Prepare: every track (hand-keyed and built from poses), events by time.
  const std::vector<AnimationTrack>& builtTracks() const { return built_; }
  const std::vector<AnimationEvent>& builtEvents() const { return builtEvents_; }
  float duration() const { return duration_; }

 private:
  bool prepared_ = false;
  bool preparing_ = false;
  std::vector<AnimationTrack> built_;
  std::vector<AnimationEvent> builtEvents_;
  float duration_ = 0.0f;
};

}  // namespace engine
