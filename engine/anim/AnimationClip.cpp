#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/anim/PoseLibrary.h"
#include "engine/assets/ReadValue.h"

SIDEBRAWL_ENUM_NAMES(engine::AnimatedProperty, "position", "offset", "rotation", "scale", "color", "visible", "alpha");
SIDEBRAWL_ENUM_NAMES(engine::Interpolation, "linear", "step", "smooth");

namespace engine {

void ValueReader<Keyframe>::Read(const nlohmann::json& j, Keyframe& out, LoadContext& ctx) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number()) {
    ctx.Error("expected a key [time, value...]");
    return;
  }
  // A key's time lies inside the longest clip and its values inside what any property
  // takes (a scale of 1e30 put a body where Box2D asserts): one outside is reported and
  // read as 0.
  {
    auto scope = ctx.Push(0);
    out.time = 0.0f;
    ReadInRange(j[0], out.time, 0.0, Limits::kDuration, ctx);
  }
  out.width = 0;
  for (size_t i = 1; i < j.size(); ++i) {
    const auto& v = j[i];
    if (v.is_string() || (v.is_array() && j.size() == 2)) {
      Color c;
      auto scope = ctx.Push(i);
      ReadValue(v, c, ctx);
      out.value[0] = c.r, out.value[1] = c.g, out.value[2] = c.b, out.value[3] = c.a;
      out.width = 4;
      return;
    }
    if (out.width >= 4) {
      ctx.Error("a key holds at most 4 values");
      return;
    }
    if (v.is_boolean()) out.value[out.width++] = v.get<bool>() ? 1.0f : 0.0f;
    else if (v.is_number()) {
      auto scope = ctx.Push(i);
      float value = 0.0f;
      ReadInRange(v, value, -Limits::kForce, Limits::kForce, ctx);
      out.value[out.width++] = value;
    }
    else {
      auto scope = ctx.Push(i);
      ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
      return;
    }
  }
}

int AnimationTrack::Width(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::position:
    case AnimatedProperty::offset:
    case AnimatedProperty::scale: return 2;
    case AnimatedProperty::rotation:
    case AnimatedProperty::visible:
    case AnimatedProperty::alpha: return 1;
    case AnimatedProperty::color: return 4;
  }
  return 1;
}

// Holds the first key before the start and the last key after the end. It writes all four slots
// whatever the property's width, but with no keys it leaves out untouched, so the caller must have
// set it. Keys must be in time order.
void AnimationTrack::Sample(float time, float out[4]) const {
  const size_t n = keys.size();
  if (n == 0) return;
  if (time <= keys[0].time || n == 1) {
    std::copy(keys[0].value, keys[0].value + 4, out);
    return;
  }
  if (time >= keys[n - 1].time) {
    std::copy(keys[n - 1].value, keys[n - 1].value + 4, out);
    return;
  }
  // Finds the first key later than time. The early returns above ensure there is one and that it
  // is not the first, so it - 1 is valid. When keys share a time, the last of them starts the
  // span, which gives a clean jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  // The earlier key decides the curve. A quarter of the way from 10 to 20, linear gives 12.5, step
  // 10 and smooth about 11.56, as u becomes 0.15625.
  switch (a.interpolation) {
    case Interpolation::step: u = 0.0f; break;
    case Interpolation::smooth: u = u * u * (3.0f - 2.0f * u); break;
    case Interpolation::linear: break;
  }
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

void AnimationTrack::Describe(Fields<AnimationTrack>& f) {
  f.Field("path", &AnimationTrack::path).Field("property", &AnimationTrack::property);
  f.Field("interpolation", &AnimationTrack::interpolation).Field("keys", &AnimationTrack::keys);
}

void AnimationEvent::Describe(Fields<AnimationEvent>& f) {
  f.Field("time", &AnimationEvent::time).Range(0, Limits::kDuration)
      .Field("functionName", &AnimationEvent::functionName);
  f.Field("stringParameter", &AnimationEvent::stringParameter);
  f.Field("floatParameter", &AnimationEvent::floatParameter).Range(-Limits::kForce, Limits::kForce);
  f.Field("intParameter", &AnimationEvent::intParameter).Range(-Limits::kCount, Limits::kCount);
}

void PoseKey::Describe(Fields<PoseKey>& f) {
  f.Field("time", &PoseKey::time).Range(0, Limits::kDuration)
      .Field("pose", &PoseKey::pose)
      .Field("interpolation", &PoseKey::interpolation);
}

// Prepare is stricter than these ranges: it also reports a timeScale of 0.
void AnimationClip::Describe(Fields<AnimationClip>& f) {
  f.Field("length", &AnimationClip::length).Range(0, Limits::kDuration).Field("tracks", &AnimationClip::tracks);
  f.Field("events", &AnimationClip::events).Field("poseLibrary", &AnimationClip::poseLibrary);
  f.Field("poses", &AnimationClip::poses).Field("basedOn", &AnimationClip::basedOn);
  f.Field("timeScale", &AnimationClip::timeScale).Range(0, Limits::kScale);
}

// For callers with no load under way: errors go to a local context, named after the asset or,
// without a path, by a placeholder.
bool AnimationClip::Prepare() {
  LoadContext ctx(assetPath().empty() ? std::string("(clip built in code)") : assetPath());
  return Prepare(ctx);
}

namespace {

// Rest values of the pose channels: what a bone a pose does not name goes back to.
constexpr int kPoseChannels = 3;
// Indexed by channel, so the order must match the cases in PoseValue: 0 rotation, 1 offset, 2
// scale.
constexpr AnimatedProperty kPoseProperty[kPoseChannels] = {AnimatedProperty::rotation, AnimatedProperty::offset,
                                                           AnimatedProperty::scale};

// Writes the pose's value or, if it has none, the rest value, and returns whether the pose set it.
// Prepare uses the result to leave out channels that no pose touches.
bool PoseValue(const BonePose& b, int channel, float out[4]) {
  switch (channel) {
    case 0: out[0] = b.rotation.value_or(0.0f); return b.rotation.has_value();
    case 1: {
      Vec2 v = b.offset.value_or(Vec2{});
      out[0] = v.x, out[1] = v.y;
      return b.offset.has_value();
    }
    default: {
      Vec2 v = b.scale.value_or(Vec2{1, 1});
      out[0] = v.x, out[1] = v.y;
      return b.scale.has_value();
    }
  }
}

}  // namespace

bool AnimationClip::Prepare(LoadContext& outer) {
  // The work is done once per clip; changes to the authored fields after that do not reach the
  // built data.
  if (prepared_) return true;
  // Still set only when a basedOn chain leads back here during this clip's own Prepare, so this
  // ends the recursion.
  if (preparing_) {
    outer.Error("clip is based on itself (through basedOn)");
    return false;
  }
  preparing_ = true;
  LoadContext ctx(assetPath().empty() ? outer.file() : assetPath());
  // Within the same file the caller's context is used, which keeps its position in the messages.
  // Otherwise errors gather under this clip's own path and are appended to outer at the end.
  const bool ownFile = ctx.file() == outer.file();
  LoadContext& c = ownFile ? outer : ctx;
  // The context may already hold errors from elsewhere; only those added from here on decide the
  // result.
  const size_t errorsBefore = c.errors().size();

  // What the clip is made of: its own data, or the data of the clip it is based on.
  const AnimationClip* src = this;
  float scale = timeScale > 0.0f ? timeScale : 1.0f;
  if (timeScale <= 0.0f) {
    auto s = c.Push("timeScale");
    c.Error("timeScale must be above 0");
  }
  if (basedOn) {
    {
      auto s = c.Push("basedOn");
      if (!basedOn->Prepare(c)) c.Error("the clip it is based on has errors");
    }
    src = basedOn;
    // Scales multiply along the chain: a clip at 2 based on one at 0.5 ends at 1, so its times
    // stay as written.
    scale *= basedOn->timeScale > 0.0f ? basedOn->timeScale : 1.0f;
    // Walked with a record of where it has been: clips based on one another in a loop
    // that does not pass through this one would otherwise be walked for ever.
    std::vector<const AnimationClip*> chain{this, basedOn};
    while (src->basedOn) {
      if (src->basedOn == this) break;  // reported by the Prepare above, which came back here
      if (std::find(chain.begin(), chain.end(), src->basedOn) != chain.end()) {
        std::string names;
        for (const AnimationClip* k : chain) names += (k->assetPath().empty() ? "(clip)" : k->assetPath()) + " -> ";
        auto s = c.Push("basedOn");
        c.Error("clips are based on one another in a loop: " + names + src->basedOn->assetPath());
        break;
      }
      src = src->basedOn;
      chain.push_back(src);
      scale *= src->timeScale > 0.0f ? src->timeScale : 1.0f;
    }
  }
  // Each kind of data falls back separately, so a clip with its own events and no tracks still
  // plays the tracks it is based on. The combined scale applies to whichever is chosen.
  const std::vector<AnimationTrack>& srcTracks = tracks.empty() ? src->tracks : tracks;
  const std::vector<AnimationEvent>& srcEvents = events.empty() ? src->events : events;
  const std::vector<PoseKey>& srcPoses = poses.empty() ? src->poses : poses;
  const PoseLibrary* library = poseLibrary ? poseLibrary : src->poseLibrary;
  float srcLength = length > 0.0f ? length : src->length;

  built_.clear();
  float lastTime = 0.0f;
  for (size_t i = 0; i < srcTracks.size(); ++i) {
    auto s0 = c.Push("tracks");
    auto s1 = c.Push(i);
    // A copy, because keys are changed below and the source may belong to another clip.
    AnimationTrack t = srcTracks[i];
    const int width = AnimationTrack::Width(t.property);
    // A track with a fault is left out, but checking goes on so that its other errors are reported
    // too.
    bool ok = true;
    for (size_t k = 0; k < t.keys.size(); ++k) {
      auto s2 = c.Push("keys");
      auto s3 = c.Push(k);
      Keyframe& key = t.keys[k];
      if (key.time < 0.0f) {
        c.Error("a key's time cannot be negative");
        ok = false;
      }
      // A colour may leave out alpha.
      if (t.property == AnimatedProperty::color && key.width == 3) key.value[3] = 1.0f, key.width = 4;
      // Must follow the alpha fill above, or a three-value colour would be refused.
      if (key.width != width) {
        c.Error("a " + std::string(EnumName(t.property)) + " key needs " + std::to_string(width) + " value(s), got " +
                std::to_string(key.width));
        ok = false;
      }
      key.time *= scale;
      // Sample reads the interpolation from the key, since pose tracks can vary it from key to
      // key.
      key.interpolation = t.interpolation;
      lastTime = std::max(lastTime, key.time);
    }
    if (t.keys.empty()) {
      c.Error("a track needs at least one key");
      ok = false;
    }
    // Sample's binary search needs time order. The stable sort keeps keys with equal times as
    // written.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (ok) built_.push_back(std::move(t));
  }

  if (!srcPoses.empty()) {
    if (!library) {
      auto s = c.Push("poseLibrary");
      c.Error("timed poses need a poseLibrary");
    } else {
      // One bone map per timed pose, at the same index. boneNames is their union, so a bone named
      // in only one pose still gets a key at each.
      std::vector<std::map<std::string, BonePose>> resolved(srcPoses.size());
      std::set<std::string> boneNames;
      bool ok = true;
      for (size_t i = 0; i < srcPoses.size(); ++i) {
        auto s0 = c.Push("poses");
        auto s1 = c.Push(i);
        auto s2 = c.Push("pose");
        if (!library->Resolve(srcPoses[i].pose, resolved[i], c)) ok = false;
        for (auto& [bone, _] : resolved[i]) boneNames.insert(bone);
      }
      // Unlike track keys, poses are checked and not sorted; equal times pass.
      for (size_t i = 1; i < srcPoses.size(); ++i)
        if (srcPoses[i].time < srcPoses[i - 1].time) {
          auto s0 = c.Push("poses");
          auto s1 = c.Push(i);
          c.Error("timed poses must be in time order");
          ok = false;
        }
      if (ok) {
        // One track per bone and channel, with a key for every pose: two bones over three poses
        // give at most six tracks of three keys.
        for (const std::string& bone : boneNames) {
          for (int ch = 0; ch < kPoseChannels; ++ch) {
            AnimationTrack t;
            t.path = *library->BonePath(bone);
            t.property = kPoseProperty[ch];
            bool used = false;
            for (size_t i = 0; i < srcPoses.size(); ++i) {
              Keyframe key;
              key.time = srcPoses[i].time * scale;
              key.width = AnimationTrack::Width(t.property);
              key.interpolation = srcPoses[i].interpolation;
              auto it = resolved[i].find(bone);
              BonePose rest;
              // A bone missing from this pose takes its rest values from the empty BonePose. The
              // |= does not short-circuit, so PoseValue fills the key even once used is true.
              used |= PoseValue(it != resolved[i].end() ? it->second : rest, ch, key.value);
              lastTime = std::max(lastTime, key.time);
              t.keys.push_back(key);
            }
            if (used) built_.push_back(std::move(t));
          }
        }
      }
    }
  }

  builtEvents_ = srcEvents;
  if (builtEvents_.size() > kMaxEvents) {
    auto s = c.Push("events");
    c.Error(std::to_string(builtEvents_.size()) + " events; a clip holds at most " + std::to_string(kMaxEvents));
    builtEvents_.resize(kMaxEvents);
  }
  for (auto& e : builtEvents_) {
    e.time *= scale;
    lastTime = std::max(lastTime, e.time);
  }
  // lastTime is already scaled, while an authored length is not. With scale 0.5, a length of 2
  // gives 1 s; with no length, a last key written at 0.6 gives 0.3 s.
  duration_ = srcLength > 0.0f ? srcLength * scale : lastTime;
  // A looping clip this short plays thousands of times a frame; a frame is 16 ms.
  if (duration_ > 0.0f && duration_ < kMinDuration) {
    auto s = c.Push("length");
    char lasts[160];
    std::snprintf(lasts, sizeof lasts, "%g s%s; a clip lasts 0 (a still pose) or at least %g s", duration_,
                  srcLength > 0.0f ? "" : " (its last key or event)", kMinDuration);
    c.Error(std::string("the clip lasts ") + lasts);
    // After the error, the clip is treated as a still pose.
    duration_ = 0.0f;
  }
  // Runs before nameless events are removed and the rest sorted, so the index in a message matches
  // the authored list.
  for (size_t i = 0; i < builtEvents_.size(); ++i) {
    auto s0 = c.Push("events");
    auto s1 = c.Push(i);
    if (builtEvents_[i].functionName.empty()) {
      auto s2 = c.Push("functionName");
      c.Error("an event needs a functionName");
    }
    // The small tolerance absorbs rounding from the scaling; the clamp below brings such times
    // back inside the clip.
    if (builtEvents_[i].time < 0.0f || builtEvents_[i].time > duration_ + 1e-5f) {
      auto s2 = c.Push("time");
      c.Error("event time " + std::to_string(builtEvents_[i].time) + " s is outside the clip (0 to " +
              std::to_string(duration_) + " s)");
    }
  }
  std::erase_if(builtEvents_, [](const AnimationEvent& e) { return e.functionName.empty(); });
  // Events at the same time keep their authored order.
  std::stable_sort(builtEvents_.begin(), builtEvents_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (auto& e : builtEvents_) e.time = std::clamp(e.time, 0.0f, duration_);

  const bool ok = c.errors().size() == errorsBefore;
  if (!ownFile) outer.Append(ctx);
  preparing_ = false;
  // Set even after errors, so whatever was valid stays built and the same errors are not reported
  // again.
  prepared_ = true;
  return ok;
}

// Registers the type during static initialisation, through the initialiser of a variable that
// holds the result.
static const bool kClipRegistered = Assets::RegisterType<AnimationClip>("AnimationClip");

}  // namespace engine
