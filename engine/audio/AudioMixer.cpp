/*
 * Mixes a fixed pool of voices into interleaved stereo blocks, applying source, group and parent
 * gains, then a soft limiter. Play claims a slot and returns an id of slot index plus generation;
 * later calls resolve that id through Find, which rejects it once the slot is freed or reused. The
 * stop calls only mark voices: the fade and the freeing of the slot happen in MixVoice, so they
 * need Render to keep being called. Reset alone frees the voices at once.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Gain changes and stops ramp over this many frames (about 6 ms): fast enough to feel
// instant, slow enough not to click.
constexpr int kRampFrames = 256;

// Identity below the knee, then bends smoothly towards 1, so a pile of hits at once
// gets louder without ever clipping.
inline float SoftLimit(float x) {
  constexpr float knee = 0.8f;
  float a = std::fabs(x);
  // Both branches meet at the knee with slope 1, so there is no kink. An input of 1.0 gives 0.8 +
  // 0.2 * tanh(1), about 0.952.
  if (a <= knee) return x;
  float over = (a - knee) / (1.0f - knee);
  float y = knee + (1.0f - knee) * std::tanh(over);
  return x < 0.0f ? -y : y;
}
}  // namespace

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::AudioMixer() { Reset(); }

void AudioMixer::Reset() {
  // The order must match kMaster, kBGM and kSFX, which are used as indices into this list.
  groups_ = {{"Master", -1, 0.0f}, {"BGM", kMaster, 0.0f}, {"SFX", kMaster, 0.0f}};
  StopAll();
  // Clearing the flag skips the fade, and ids handed out earlier stop resolving in Find.
  for (auto& v : voices_) v.active = false;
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
  int slot = -1;
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[i].active) {
      slot = i;
      break;
    }
  if (slot < 0) {
    // Start numbers only grow, so the smallest one marks the oldest voice. The voice taken over is
    // cut without a fade.
    uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kMaxVoices; ++i)
      if (!voices_[i].loop && voices_[i].started < oldest) {
        oldest = voices_[i].started;
        slot = i;
      }
    if (slot < 0) return {};  // all voices loop: keep the music
  }
  Voice& v = voices_[slot];
  // The generation is read before the slot is cleared and then raised, so ids of the previous
  // voice no longer match. 0 means "no voice", so a wrapped counter goes to 1.
  uint32_t generation = v.generation + 1;
  if (generation == 0) generation = 1;
  v = Voice{};
  v.generation = generation;
  v.clip = p.clip;
  v.volume = p.volume;
  v.scale = p.scale;
  v.pitch = p.pitch;
  v.group = (p.group >= 0 && p.group < static_cast<int>(groups_.size())) ? p.group : kMaster;
  v.loop = p.loop;
  v.owner = p.owner;
  // Half a second becomes 22050 output frames; a negative delay counts as none.
  v.delay = static_cast<int64_t>(std::max(0.0f, p.delay) * kSampleRate);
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

void AudioMixer::SetOwnerParams(ObjectId owner, float volume, float pitch) {
  if (!owner) return;
  for (auto& v : voices_)
    if (v.active && v.owner == owner) {
      v.volume = volume;
      v.pitch = pitch;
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
    // The voice starts inside this block, right after the rest of its delay: two floats are
    // skipped for each frame waited.
    out += wait * 2;
    frames -= static_cast<int>(wait);
    if (frames == 0) return;
  }
  const AudioClip& clip = *v.clip;
  const float* data = clip.samples().data();
  const int64_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  // A negative pitch becomes 0, which holds the voice at its current position instead of running
  // it backwards.
  const double step = std::max(0.0f, v.pitch);

  float target = v.stopping ? 0.0f : std::max(0.0f, v.volume * v.scale) * groupGains[v.group];
  if (v.fresh) {
    v.gain = target;
    v.fresh = false;
  }
  const int ramp = std::min(frames, kRampFrames);
  // The slope is for a full ramp even when the block is shorter. A block of 128 frames closes half
  // the gap, and the next block works out a new slope from what remains.
  const float dg = (target - v.gain) / static_cast<float>(kRampFrames);
  float gain = v.gain;
  double pos = v.position;
  int i = 0;
  for (; i < frames; ++i) {
    if (pos >= static_cast<double>(length)) {
      if (!v.loop) break;
      // The remainder is used because a high pitch on a very short clip can step over more than
      // one whole loop.
      pos = std::fmod(pos, static_cast<double>(length));
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    int64_t i1 = i0 + 1;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    bool i1Valid = i1 < length;
    // The last frame of a loop blends into frame 0, so the seam does not click. Without looping it
    // blends into silence.
    if (!i1Valid && v.loop) {
      i1 = 0;
      i1Valid = true;
    }
    // The last step lands exactly on the target, so rounding errors do not build up over many
    // ramps.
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
    out[i * 2] += l * gain;
    out[i * 2 + 1] += r * gain;
    pos += step;
  }
  v.position = pos;
  v.gain = gain;
  // The second test catches a clip that runs out exactly at the end of the block, where the loop
  // above had no chance to break.
  const bool ended = i < frames || (!v.loop && pos >= static_cast<double>(length));
  // A full ramp has reached zero by now. Shorter blocks only approach it, so they count as done
  // below 0.0001.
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
  // Worked out once a block, since DbToGain calls pow. Play has already checked each voice's group
  // index against the list.
  for (int g = 0; g < groupCount; ++g) groupGains[g] = GroupGain(g);
  for (auto& v : voices_)
    if (v.active) MixVoice(v, out, frames, groupGains);
  for (int i = 0; i < frames * 2; ++i) {
    float s = out[i];
    // A NaN or infinite sum is replaced by silence so that it does not reach the output.
    out[i] = std::isfinite(s) ? SoftLimit(s) : 0.0f;
  }
  renderedFrames_ += frames;
}

}  // namespace engine
