#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ReadValue.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Gain changes and stops ramp over this many frames (about 6 ms): fast enough to feel
// instant, slow enough not to click.
constexpr int kRampFrames = 256;
// Copies of one clip started within this many frames (about 40 ms) of one another count
// as one crowd.
constexpr double kFreshFrames = 1764.0;
constexpr int kMaxFreshCopies = 3;

// The limiter lets go of its gain reduction over about this long: slow enough not to
// pump on a drum loop, fast enough that a lone explosion does not duck the next seconds.
constexpr float kReleaseSeconds = 0.12f;

// Equal-power placement of a mono voice, scaled so the centre keeps unity on both sides.
inline void PanGains(float pan, bool stereo, float& left, float& right) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  if (stereo) {  // a stereo clip is balanced, not re-placed
    left = pan > 0.0f ? 1.0f - pan : 1.0f;
    right = pan < 0.0f ? 1.0f + pan : 1.0f;
    return;
  }
  constexpr float kSqrt2 = 1.41421356f;
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  left = kSqrt2 * std::cos(angle);
  right = kSqrt2 * std::sin(angle);
}
}  // namespace

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::AudioMixer() {
  releaseCoef_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * kSampleRate));
  SetLimiterCeilingDb(-1.0f);
  Reset();
}

void AudioMixer::SetLimiterCeilingDb(float db) {
  ceilingDb_ = std::isfinite(db) ? std::clamp(db, -24.0f, 0.0f) : -1.0f;
  ceiling_ = DbToGain(ceilingDb_);
}

void AudioMixer::Reset() {
  groups_ = {{"Master", -1, authoredDb_[kMaster]}, {"BGM", kMaster, authoredDb_[kBGM]}, {"SFX", kMaster, authoredDb_[kSFX]}};
  StopAll();
  for (auto& v : voices_) v.active = false;
  limiter_ = Limiter{};
}

namespace {
// --check-content reads the file the same way the game does.
bool ParseSettings(const nlohmann::json& j, LoadContext& ctx, std::array<float, 3>& levels, float& ceiling) {
  const size_t before = ctx.errors().size();
  if (!j.is_object()) {
    ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
    return false;
  }
  auto number = [&](const nlohmann::json& v, float lo, float hi, float& out) {
    if (!v.is_number()) return ctx.Error(std::string("expected a number of dB, got ") + JsonTypeName(v));
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi))
      return ctx.Error("must be between " + std::to_string(static_cast<int>(lo)) + " and " +
                       std::to_string(static_cast<int>(hi)) + " dB");
    out = static_cast<float>(d);
  };
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto scope = ctx.Push(it.key());
    if (it.key() == "levels") {
      if (!it->is_object()) {
        ctx.Error(std::string("expected an object of group levels, got ") + JsonTypeName(*it));
        continue;
      }
      static const char* names[] = {"Master", "BGM", "SFX"};
      for (auto g = it->begin(); g != it->end(); ++g) {
        auto gs = ctx.Push(g.key());
        int index = -1;
        for (int k = 0; k < 3; ++k)
          if (g.key() == names[k]) index = k;
        if (index < 0) ctx.Error("unknown group \"" + g.key() + "\" (expected Master, BGM or SFX)");
        else number(*g, AudioMixer::kSilentDb, AudioMixer::kMaxDb, levels[index]);
      }
    } else if (it.key() == "limiterCeilingDb") {
      number(*it, -24.0f, 0.0f, ceiling);
    } else {
      ctx.Error("unknown field \"" + it.key() + "\"");
    }
  }
  return ctx.errors().size() == before;
}

const bool kSettingsChecker = [] {
  Assets::RegisterChecker("audio.json", [](const std::string&, const nlohmann::json& j, LoadContext& ctx) {
    std::array<float, 3> levels{};
    float ceiling = -1.0f;
    ParseSettings(j, ctx, levels, ceiling);
  });
  return true;
}();
}  // namespace

bool AudioMixer::LoadSettings(const std::string& relative) {
  LoadContext ctx(relative);
  auto j = Assets::ReadJson(relative, &ctx);
  if (!j) return false;
  std::array<float, 3> levels = authoredDb_;
  float ceiling = ceilingDb_;
  const bool ok = ParseSettings(*j, ctx, levels, ceiling);
  for (auto& e : ctx.errors()) Log::Warn("Audio: {}", e);
  authoredDb_ = levels;
  for (int g = 0; g < 3; ++g) groups_[g].db = authoredDb_[g];
  SetLimiterCeilingDb(ceiling);
  return ok;
}

float AudioMixer::AuthoredDb(int group) const {
  return group >= 0 && group < static_cast<int>(authoredDb_.size()) ? authoredDb_[group] : 0.0f;
}

void AudioMixer::SetAuthoredDb(int group, float db) {
  if (group < 0 || group >= static_cast<int>(authoredDb_.size()) || !std::isfinite(db)) return;
  authoredDb_[group] = std::clamp(db, kSilentDb, kMaxDb);
  groups_[group].db = authoredDb_[group];
}

float AudioMixer::DbToGain(float db) {
  if (db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
  if (gain <= 0.0001f) return kSilentDb;  // 0.0001 is -80 dB
  return std::max(kSilentDb, 20.0f * std::log10(gain));
}

int AudioMixer::GroupForParameter(std::string_view name) const {
  constexpr std::string_view suffix = "Volume";
  // The <= also refuses the bare word "Volume", which would leave an empty group name. "BGMVolume"
  // becomes "BGM".
  if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return -1;
  return FindGroup(name.substr(0, name.size() - suffix.size()));
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  int g = GroupForParameter(name);
  // Clamping lets a NaN through, and it would then spread into the gain of each voice in the
  // group.
  if (g < 0 || !std::isfinite(db)) return false;
  groups_[g].db = std::clamp(db, kSilentDb, kMaxDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
  int g = GroupForParameter(name);
  if (g < 0) return false;
  db = groups_[g].db;
  return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& AudioMixer::GroupName(int group) const {
  static const std::string none;
  return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[group].name : none;
}

float AudioMixer::GroupGain(int group) const {
  float gain = 1.0f;
  // A parent of -1 ends the walk. With SFX and Master both at -6 dB the gain is about 0.501 *
  // 0.501 = 0.251.
  for (int g = group; g >= 0 && g < static_cast<int>(groups_.size()); g = groups_[g].parent)
    gain *= DbToGain(groups_[g].db);
  return gain;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (!id || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::Play(const PlayParams& p) {
  if (!p.clip || p.clip->frames() == 0) return {};
  // The same sound started by several sources at once (every fighter of a crowd hit on
  // one frame) adds up sample for sample: each further copy within a moment is quieter,
  // and past a few the pile gains nothing but peaks, so it is left out.
  float crowd = 1.0f;
  if (!p.loop) {
    int fresh = 0;
    for (const Voice& v : voices_)
      if (v.active && !v.stopping && v.clip == p.clip && !v.loop && v.position < kFreshFrames) ++fresh;
    if (fresh >= kMaxFreshCopies) return {};
    crowd = 1.0f / static_cast<float>(1 + fresh);
  }
  int slot = -1;
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[i].active) {
      slot = i;
      break;
    }
  if (slot < 0) {
    uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kMaxVoices; ++i)
      if (!voices_[i].loop && voices_[i].started < oldest) {
        oldest = voices_[i].started;
        slot = i;
      }
    if (slot < 0) return {};  // all voices loop: keep the music
  }
  Voice& v = voices_[slot];
  uint32_t generation = v.generation + 1;
  if (generation == 0) generation = 1;
  v = Voice{};
  v.generation = generation;
  v.clip = p.clip;
  v.volume = p.volume;
  v.scale = p.scale * crowd;
  v.pitch = p.pitch;
  v.group = (p.group >= 0 && p.group < static_cast<int>(groups_.size())) ? p.group : kMaster;
  v.loop = p.loop;
  v.owner = p.owner;
  v.delay = static_cast<int64_t>(std::max(0.0f, p.delay) * kSampleRate);
  v.pan = std::isfinite(p.pan) ? std::clamp(p.pan, -1.0f, 1.0f) : 0.0f;
  v.active = true;
  v.started = ++startCounter_;
  return {static_cast<uint32_t>(slot), generation};
}

void AudioMixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) v->stopping = true;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !v->stopping;
}

float AudioMixer::Position(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->position / kSampleRate) : 0.0f;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::StopOwner(ObjectId owner) {
  // An empty owner would otherwise match the voices that were started without one.
  if (!owner) return;
  for (auto& v : voices_)
    if (v.active && v.owner == owner) v.stopping = true;
}

void AudioMixer::SetOwnerParams(ObjectId owner, float volume, float pitch, float pan) {
  if (!owner) return;
  if (!std::isfinite(pan)) pan = 0.0f;
  for (auto& v : voices_)
    if (v.active && v.owner == owner) {
      v.volume = volume;
      v.pitch = pitch;
      v.pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

void AudioMixer::StopAll() {
  for (auto& v : voices_)
    if (v.active) v.stopping = true;
}

int AudioMixer::activeVoices() const {
  int n = 0;
  for (auto& v : voices_) n += (v.active && !v.stopping) ? 1 : 0;
  return n;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, const float* groupGains) {
  if (v.delay > 0) {
    const int64_t wait = std::min<int64_t>(v.delay, frames);
    v.delay -= wait;
    if (v.stopping) {
      v.active = false;  // stopped before it was heard
      v.clip = nullptr;
      return;
    }
    out += wait * 2;
    frames -= static_cast<int>(wait);
    if (frames == 0) return;
  }
  const AudioClip& clip = *v.clip;
  const float* data = clip.samples().data();
  const int64_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  const double step = std::max(0.0f, v.pitch);

  float target = v.stopping ? 0.0f : std::max(0.0f, v.volume * v.scale) * groupGains[v.group];
  if (v.fresh) {
    v.gain = target;
    v.fresh = false;
  }
  float panL = 1.0f, panR = 1.0f;
  PanGains(v.pan, stereo, panL, panR);
  const int ramp = std::min(frames, kRampFrames);
  const float dg = (target - v.gain) / static_cast<float>(kRampFrames);
  float gain = v.gain;
  double pos = v.position;
  int i = 0;
  for (; i < frames; ++i) {
    // Past the gain ramp and short of the clip's last frame, the general loop below
    // comes down to this (the same sums in the same order, so the same samples).
    if (i >= ramp && pos < static_cast<double>(length - 1)) {
      const double last = static_cast<double>(length - 1);
      if (stereo) {
        for (; i < frames && pos < last; ++i, pos += step) {
          const int64_t i0 = static_cast<int64_t>(pos);
          const float frac = static_cast<float>(pos - static_cast<double>(i0));
          const float l0 = data[i0 * 2], r0 = data[i0 * 2 + 1], l1 = data[i0 * 2 + 2], r1 = data[i0 * 2 + 3];
          out[i * 2] += (l0 + (l1 - l0) * frac) * gain * panL;
          out[i * 2 + 1] += (r0 + (r1 - r0) * frac) * gain * panR;
        }
      } else {
        for (; i < frames && pos < last; ++i, pos += step) {
          const int64_t i0 = static_cast<int64_t>(pos);
          const float frac = static_cast<float>(pos - static_cast<double>(i0));
          const float s = data[i0] + (data[i0 + 1] - data[i0]) * frac;
          out[i * 2] += s * gain * panL;
          out[i * 2 + 1] += s * gain * panR;
        }
      }
      if (i >= frames) break;
    }
    if (pos >= static_cast<double>(length)) {
      if (!v.loop) break;
      pos = std::fmod(pos, static_cast<double>(length));
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    int64_t i1 = i0 + 1;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    bool i1Valid = i1 < length;
    if (!i1Valid && v.loop) {
      i1 = 0;
      i1Valid = true;
    }
    if (i < ramp) gain = (i == ramp - 1 && ramp == kRampFrames) ? target : gain + dg;
    float l, r;
    if (stereo) {
      float l0 = data[i0 * 2], r0 = data[i0 * 2 + 1];
      float l1 = i1Valid ? data[i1 * 2] : 0.0f, r1 = i1Valid ? data[i1 * 2 + 1] : 0.0f;
      l = l0 + (l1 - l0) * frac;
      r = r0 + (r1 - r0) * frac;
    } else {
      float s0 = data[i0], s1 = i1Valid ? data[i1] : 0.0f;
      l = r = s0 + (s1 - s0) * frac;
    }
    out[i * 2] += l * gain * panL;
    out[i * 2 + 1] += r * gain * panR;
    pos += step;
  }
  v.position = pos;
  v.gain = gain;
  const bool ended = i < frames || (!v.loop && pos >= static_cast<double>(length));
  const bool fadedOut = v.stopping && (ramp >= kRampFrames ? true : std::fabs(gain) < 1e-4f);
  if (ended || fadedOut || (v.stopping && gain <= 0.0f)) {
    v.active = false;
    v.clip = nullptr;
  }
}

void AudioMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  float groupGains[8];
  const int groupCount = std::min<int>(static_cast<int>(groups_.size()), 8);
  for (int g = 0; g < groupCount; ++g) groupGains[g] = GroupGain(g);
  for (auto& v : voices_)
    if (v.active) MixVoice(v, out, frames, groupGains);
  Limit(out, frames);
  renderedFrames_ += frames;
}

void AudioMixer::Limit(float* out, int frames) {
  Limiter& L = limiter_;
  constexpr int N = kLookaheadFrames;
  for (int i = 0; i < frames; ++i) {
    float l = out[i * 2], r = out[i * 2 + 1];
    if (!std::isfinite(l)) l = 0.0f;
    if (!std::isfinite(r)) r = 0.0f;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    const int64_t n = L.count++;

    // Smallest gain needed by any frame of the window ending at n.
    while (L.qSize > 0 && L.qGain[(L.qHead + L.qSize - 1) % N] >= needed) --L.qSize;
    L.qFrame[(L.qHead + L.qSize) % N] = n;
    L.qGain[(L.qHead + L.qSize) % N] = needed;
    ++L.qSize;
    while (L.qFrame[L.qHead] <= n - N) {
      L.qHead = (L.qHead + 1) % N;
      --L.qSize;
    }
    const float windowMin = L.qGain[L.qHead];
    // Down at once, back up slowly; never above what the window needs.
    L.held = windowMin < L.held ? windowMin : L.held + (windowMin - L.held) * releaseCoef_;

    // The box average of the last N held gains is at most the needed gain of the frame
    // leaving the delay now (each of them had that frame in its window).
    L.envelopeSum += static_cast<double>(L.held) - L.envelope[L.pos];
    L.envelope[L.pos] = L.held;
    const float gain = std::min(1.0f, static_cast<float>(L.envelopeSum / N));

    const float dl = L.delay[L.pos * 2], dr = L.delay[L.pos * 2 + 1];
    L.delay[L.pos * 2] = l;
    L.delay[L.pos * 2 + 1] = r;
    L.pos = (L.pos + 1) % N;

    // Float rounding in the average must not poke through the ceiling.
    const float ol = std::clamp(dl * gain, -ceiling_, ceiling_);
    const float orr = std::clamp(dr * gain, -ceiling_, ceiling_);
    out[i * 2] = ol;
    out[i * 2 + 1] = orr;
    const float outPeak = std::max(std::fabs(ol), std::fabs(orr));
    meters_.peak = std::max(meters_.peak, outPeak);
    meters_.clippedSamples += (std::fabs(ol) >= kFullScale) + (std::fabs(orr) >= kFullScale);
    if (gain < 1.0f) meters_.maxReductionDb = std::min(meters_.maxReductionDb, GainToDb(gain));
    meters_.limitedFrames += gain < 0.891f;
  }
}

}  // namespace engine
