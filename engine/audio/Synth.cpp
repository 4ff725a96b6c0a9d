/*
 * Turns a JSON recipe into a finished clip in two stages. Parse reads the fields through
 * ObjectReader, gathers errors in the LoadContext and returns a recipe only when it added none.
 * Render then builds a layered effect or a step-sequenced track; both use RenderTone for their
 * notes and finish with RemoveDcAndFinish, which removes offset and sets the peak. The rendering
 * code relies on the limits set while reading, such as at most 8 unison voices and a non-empty
 * scale. Noise comes from a generator seeded by the recipe, so a recipe renders the same way each
 * time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/assets/ReadValue.h"

namespace engine::synth {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

// ---------------------------------------------------------------------------------
// Reading

// Reads the fields of one JSON object, checking ranges and flagging keys nobody
// asked for (a typo in a recipe should not pass silently).
class ObjectReader {
 public:
  ObjectReader(const nlohmann::json& j, LoadContext& ctx) : j_(j), ctx_(ctx) {
    if (!j.is_object()) ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
  }
  // Reports the keys that were not passed to Find during the reader's life. Each supported key
  // must therefore be looked up before the reader goes out of scope, even when its value ends up
  // unused.
  ~ObjectReader() {
    if (!j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!seen_.count(it.key())) {
        auto scope = ctx_.Push(it.key());
        ctx_.Error("unknown field \"" + it.key() + "\"");
      }
  }
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  // Marks the key as known whether or not it is present, then returns null when it is absent or
  // the value is not an object.
  const nlohmann::json* Find(const char* key) {
    seen_.insert(key);
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // Does not mark the key as known, so a key that is only tested here still gets reported by the
  // destructor.
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }

  // A missing, mistyped or out-of-range value leaves `out` as it was, so the default already in
  // the recipe stands.
  void Number(const char* key, float& out, float lo, float hi) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    auto scope = ctx_.Push(key);
    if (!v->is_number()) {
      ctx_.Error(std::string("expected a number, got ") + JsonTypeName(*v));
      return;
    }
    double d = v->get<double>();
    // Written as a negated range test so that a NaN fails it too.
    if (!(d >= lo && d <= hi)) {
      std::ostringstream msg;
      msg << "must be between " << lo << " and " << hi << ", got " << d;
      ctx_.Error(msg.str());
      return;
    }
    out = static_cast<float>(d);
  }
  void Integer(const char* key, int& out, int lo, int hi) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    auto scope = ctx_.Push(key);
    // A value written as 2.0 is refused as well, because the JSON library stores it as a
    // floating-point number.
    if (!v->is_number_integer()) {
      ctx_.Error(std::string("expected an integer, got ") + JsonTypeName(*v));
      return;
    }
    // The range is checked at full width, so 5000000000 is reported instead of being cut down to
    // some other int.
    long long d = v->get<long long>();
    if (d < lo || d > hi) {
      ctx_.Error("must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", got " +
                 std::to_string(d));
      return;
    }
    out = static_cast<int>(d);
  }
  void Bool(const char* key, bool& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    auto scope = ctx_.Push(key);
    if (v->is_boolean()) out = v->get<bool>();
    else ctx_.Error(std::string("expected true or false, got ") + JsonTypeName(*v));
  }
  void String(const char* key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    auto scope = ctx_.Push(key);
    if (v->is_string()) out = v->get<std::string>();
    else ctx_.Error(std::string("expected a string, got ") + JsonTypeName(*v));
  }
  // A string that must be one of `names`; returns its index or -1 when absent/bad.
  int Choice(const char* key, std::initializer_list<const char*> names) {
    const nlohmann::json* v = Find(key);
    if (!v) return -1;
    auto scope = ctx_.Push(key);
    std::string all;
    int i = 0;
    if (v->is_string()) {
      for (const char* n : names) {
        if (v->get<std::string>() == n) return i;
        ++i;
      }
    }
    for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    ctx_.Error("expected one of: " + all + (v->is_string() ? ", got \"" + v->get<std::string>() + "\"" : ""));
    return -1;
  }

  LoadContext& ctx() { return ctx_; }

 private:
  const nlohmann::json& j_;
  LoadContext& ctx_;
  std::set<std::string> seen_;
};

// Limits each time field by itself. The start, repeats and duration of a layer can add up to more.
constexpr float kMaxSeconds = 120.0f;

void ReadWave(ObjectReader& r, const char* key, Wave& out) {
  // The index is cast straight to the enum, so the names must stay in the order of the Wave
  // enumerators.
  int w = r.Choice(key, {"sine", "square", "saw", "triangle", "noise"});
  if (w >= 0) out = static_cast<Wave>(w);
}

void ReadEnvelope(ObjectReader& parent, Envelope& e) {
  const nlohmann::json* v = parent.Find("envelope");
  if (!v) return;
  // Declared ahead of the reader so that it outlives it: the reader's destructor then still
  // reports unknown keys under "envelope".
  auto scope = parent.ctx().Push("envelope");
  ObjectReader r(*v, parent.ctx());
  r.Number("attack", e.attack, 0.0f, 10.0f);
  r.Number("decay", e.decay, 0.0f, 30.0f);
  r.Number("sustain", e.sustain, 0.0f, 1.0f);
  r.Number("release", e.release, 0.0f, 10.0f);
}

void ReadFilter(ObjectReader& parent, Filter& f) {
  const nlohmann::json* v = parent.Find("filter");
  if (!v) return;
  auto scope = parent.ctx().Push("filter");
  ObjectReader r(*v, parent.ctx());
  // As with waves, the names must follow the order of Filter::Type.
  int t = r.Choice("type", {"none", "lowpass", "highpass", "bandpass"});
  // A bad name has already been reported by Choice, so only a missing type adds an error here.
  if (t >= 0) f.type = static_cast<Filter::Type>(t);
  else if (!r.Has("type")) r.ctx().Error("a filter needs a \"type\"");
  r.Number("cutoff", f.cutoff, 20.0f, 20000.0f);
  r.Number("cutoffEnd", f.cutoffEnd, 20.0f, 20000.0f);
  r.Number("q", f.q, 0.1f, 20.0f);
}

void ReadLayer(const nlohmann::json& j, LoadContext& ctx, Layer& l) {
  ObjectReader r(j, ctx);
  ReadWave(r, "wave", l.wave);
  if (!r.Has("wave")) ctx.Error("a layer needs a \"wave\"");
  // Frequency 0 selects plain white noise in Oscillator. Without this line, untuned noise would
  // take on the layer's default frequency and turn into slow random steps.
  if (l.wave == Wave::Noise && !r.Has("freq")) l.freq = 0.0f;
  r.Number("start", l.start, 0.0f, kMaxSeconds);
  r.Number("duration", l.duration, 0.001f, kMaxSeconds);
  r.Number("freq", l.freq, 0.0f, 20000.0f);
  r.Number("freqEnd", l.freqEnd, 1.0f, 20000.0f);
  r.Number("sweepTime", l.sweepTime, 0.001f, kMaxSeconds);
  r.Number("duty", l.duty, 0.01f, 0.99f);
  r.Number("gain", l.gain, 0.0f, 4.0f);
  r.Number("pan", l.pan, -1.0f, 1.0f);
  r.Number("drive", l.drive, 0.0f, 20.0f);
  r.Number("vibratoRate", l.vibratoRate, 0.0f, 100.0f);
  r.Number("vibratoDepth", l.vibratoDepth, 0.0f, 24.0f);
  // The upper limit must not exceed the size of the fixed oscillator arrays in RenderTone.
  r.Integer("unison", l.unison, 1, 8);
  r.Number("detune", l.detune, 0.0f, 100.0f);
  r.Integer("repeat", l.repeat, 1, 64);
  r.Number("every", l.every, 0.001f, 10.0f);
  r.Number("repeatPitch", l.repeatPitch, 0.1f, 10.0f);
  r.Number("repeatGain", l.repeatGain, 0.0f, 2.0f);
  ReadEnvelope(r, l.envelope);
  ReadFilter(r, l.filter);
  // Runs after "freq" has been read, so it also catches an explicit 0. At 0 Hz the oscillator's
  // phase would never move.
  if (l.wave != Wave::Noise && l.freq <= 0.0f) {
    auto scope = ctx.Push("freq");
    ctx.Error("a tuned wave needs a frequency above 0");
  }
}

// "A2", "C#3", "Eb4" or a MIDI number.
bool ParseNote(const nlohmann::json& v, int& out) {
  if (v.is_number_integer()) {
    out = v.get<int>();
    return out >= 0 && out <= 127;
  }
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  if (s.empty()) return false;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (c < 'A' || c > 'G') return false;
  int n = base[c - 'A'];
  size_t i = 1;
  // At most one accidental is taken. A "b" counts as a flat only after the note letter, so "B2" is
  // the note B and "Bb2" its flat.
  if (i < s.size() && s[i] == '#') ++n, ++i;
  else if (i < s.size() && s[i] == 'b') --n, ++i;
  if (i >= s.size()) return false;
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(s.substr(i), &used);
    // Refuses text left over after the octave, such as "A2x", which stoi alone would accept.
    if (used != s.size() - i) return false;
  } catch (...) {
    return false;
  }
  // Octave -1 starts at MIDI note 0. "A2" gives 9 + 12 * 3 = 45, "C#3" gives 1 + 12 * 4 = 49 and
  // "Eb4" gives 3 + 12 * 5 = 63.
  out = n + 12 * (octave + 1);
  return out >= 0 && out <= 127;
}

// Returns semitones above the root for each degree. An unknown name gives an empty list, which
// Parse must reject because DegreeToMidi divides by the list's size.
std::vector<int> ScaleNamed(const std::string& name) {
  if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
  if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  if (name == "harmonicMinor") return {0, 2, 3, 5, 7, 8, 11};
  return {};
}

// Tokens of a tuned pattern: degrees, "." rests and "-" holds, separated by spaces.
bool ParseSteps(const std::string& text, std::vector<int>& out, std::string& bad) {
  std::istringstream in(text);
  std::string tok;
  out.clear();
  while (in >> tok) {
    if (tok == ".") out.push_back(Part::kRest);
    else if (tok == "-") out.push_back(Part::kHold);
    else {
      try {
        size_t used = 0;
        int d = std::stoi(tok, &used);
        // The throw shares the catch below with stoi's own failures, so "3x", "abc" and "40" are
        // all reported as the bad token. kRest and kHold have to lie outside -28 to 28 to be told
        // apart from degrees.
        if (used != tok.size() || d < -28 || d > 28) throw 0;
        out.push_back(d);
      } catch (...) {
        bad = tok;
        return false;
      }
    }
  }
  // Text with no tokens fails with `bad` left empty, which is how ReadPart picks the "no steps"
  // message.
  return !out.empty();
}

void ReadPart(const nlohmann::json& j, LoadContext& ctx, Part& p) {
  ObjectReader r(j, ctx);
  r.String("name", p.name);
  ReadWave(r, "wave", p.wave);
  r.Integer("octave", p.octave, -3, 4);
  std::string pattern;
  r.String("pattern", pattern);
  if (!r.Has("pattern")) ctx.Error("a part needs a \"pattern\"");
  else if (!pattern.empty() || r.Has("pattern")) {
    std::string bad;
    if (!ParseSteps(pattern, p.steps, bad)) {
      auto scope = ctx.Push("pattern");
      ctx.Error(bad.empty() ? std::string("the pattern has no steps")
                            : "\"" + bad + "\" is not a step (a degree from -28 to 28, \".\" or \"-\")");
    }
  }
  r.Bool("chord", p.chord);
  r.Bool("relative", p.relative);
  r.Number("gate", p.gate, 0.05f, 1.0f);
  r.Number("gain", p.gain, 0.0f, 4.0f);
  r.Number("pan", p.pan, -1.0f, 1.0f);
  r.Number("duty", p.duty, 0.01f, 0.99f);
  r.Integer("unison", p.unison, 1, 8);
  r.Number("detune", p.detune, 0.0f, 100.0f);
  r.Number("duck", p.duck, 0.0f, 1.0f);
  if (const nlohmann::json* d = r.Find("delay")) {
    auto scope = ctx.Push("delay");
    ObjectReader dr(*d, ctx);
    dr.Number("beats", p.delayBeats, 0.0625f, 4.0f);
    dr.Number("feedback", p.delayFeedback, 0.0f, 0.9f);
    dr.Number("mix", p.delayMix, 0.0f, 1.0f);
  }
  ReadEnvelope(r, p.envelope);
  ReadFilter(r, p.filter);
}

void ReadDrums(ObjectReader& parent, Drums& d) {
  const nlohmann::json* v = parent.Find("drums");
  if (!v) return;
  LoadContext& ctx = parent.ctx();
  auto scope = ctx.Push("drums");
  ObjectReader r(*v, ctx);
  const std::pair<const char*, std::string*> lanes[] = {
      {"kick", &d.kick}, {"snare", &d.snare}, {"hat", &d.hat}, {"openHat", &d.openHat}, {"clap", &d.clap}};
  for (auto [key, lane] : lanes) {
    r.String(key, *lane);
    // Spaces only group the steps for the eye: "x... x..." is stored as eight steps. RenderMusic
    // indexes the string by step, so they must be gone by then.
    lane->erase(std::remove(lane->begin(), lane->end(), ' '), lane->end());
    for (char c : *lane)
      if (c != 'x' && c != 'X' && c != '.') {
        auto s = ctx.Push(key);
        ctx.Error(std::string("'") + c + "' is not a drum step (\"x\" hit, \"X\" accent, \".\" rest)");
        // One message a lane is enough; the first bad character ends the check.
        break;
      }
  }
  r.Number("gain", d.gain, 0.0f, 4.0f);
}

}  // namespace

std::optional<Recipe> Parse(const nlohmann::json& j, LoadContext& ctx) {
  // The context may already hold errors from the caller, so success is judged by whether the count
  // grows, not by whether it is zero.
  const size_t errorsBefore = ctx.errors().size();
  Recipe rec;
  {
    // The reader lives in this inner block so that its destructor adds the unknown-key errors
    // before the count is compared at the end.
    ObjectReader r(j, ctx);
    int kind = r.Choice("kind", {"sfx", "music"});
    if (kind >= 0) rec.kind = static_cast<Recipe::Kind>(kind);
    else if (!r.Has("kind")) ctx.Error("a recipe needs a \"kind\": \"sfx\" or \"music\"");
    float seed = 1.0f;
    r.Number("seed", seed, 0.0f, 1e9f);
    // The fraction is cut off. The value passes through a float, which holds whole numbers exactly
    // only up to 16777216, so larger neighbouring seeds can come out the same.
    rec.seed = static_cast<uint32_t>(seed);
    r.Number("drive", rec.drive, 0.0f, 20.0f);
    // Only the keys of the chosen kind are looked up, so "layers" in a music recipe is reported as
    // an unknown field.
    if (rec.kind == Recipe::Kind::Sfx) {
      r.Integer("channels", rec.channels, 1, 2);
      r.Number("peak", rec.peak, 0.01f, 1.0f);
      r.Number("length", rec.length, 0.001f, kMaxSeconds);
      const nlohmann::json* layers = r.Find("layers");
      if (!layers || !layers->is_array() || layers->empty()) {
        auto scope = ctx.Push("layers");
        ctx.Error("a sound needs a non-empty list of \"layers\"");
      } else {
        auto scope = ctx.Push("layers");
        for (size_t i = 0; i < layers->size(); ++i) {
          auto s2 = ctx.Push(i);
          rec.layers.emplace_back();
          ReadLayer((*layers)[i], ctx, rec.layers.back());
        }
      }
    } else {
      // RenderMusic writes stereo only, so "channels" is not a key of a music recipe.
      rec.channels = 2;
      rec.peak = 0.7f;  // music sits under the effects at equal mixer levels
      r.Number("peak", rec.peak, 0.01f, 1.0f);
      r.Number("tempo", rec.tempo, 30.0f, 300.0f);
      r.Integer("bars", rec.bars, 1, 64);
      if (const nlohmann::json* root = r.Find("root")) {
        auto scope = ctx.Push("root");
        if (!ParseNote(*root, rec.root)) ctx.Error("expected a note such as \"A2\" or \"C#3\", or a MIDI number");
      }
      std::string scale = "minor";
      r.String("scale", scale);
      rec.scale = ScaleNamed(scale);
      if (rec.scale.empty()) {
        auto scope = ctx.Push("scale");
        ctx.Error("unknown scale \"" + scale + "\"; expected major, minor, dorian, phrygian, mixolydian, harmonicMinor");
      }
      if (const nlohmann::json* prog = r.Find("progression")) {
        auto scope = ctx.Push("progression");
        if (!prog->is_array() || prog->empty()) ctx.Error("expected a list of scale degrees, one a bar");
        else {
          // Cleared only once a usable list is seen, so a recipe without the key keeps the default
          // progression.
          rec.progression.clear();
          for (size_t i = 0; i < prog->size(); ++i) {
            auto s2 = ctx.Push(i);
            if ((*prog)[i].is_number_integer()) rec.progression.push_back((*prog)[i].get<int>());
            else ctx.Error("expected a scale degree (integer)");
          }
        }
      }
      r.Number("swing", rec.swing, 0.0f, 0.5f);
      r.Bool("loop", rec.loop);
      r.Number("tail", rec.tail, 0.0f, 10.0f);
      if (const nlohmann::json* parts = r.Find("parts")) {
        auto scope = ctx.Push("parts");
        if (!parts->is_array()) ctx.Error("expected a list of parts");
        else
          for (size_t i = 0; i < parts->size(); ++i) {
            auto s2 = ctx.Push(i);
            rec.parts.emplace_back();
            ReadPart((*parts)[i], ctx, rec.parts.back());
          }
      }
      ReadDrums(r, rec.drums);
      if (rec.parts.empty() && rec.drums.kick.empty() && rec.drums.snare.empty() && rec.drums.hat.empty())
        ctx.Error("a track needs \"parts\" or \"drums\"");
    }
  }
  // A single error drops the whole recipe, which spares the renderer from handling half-read
  // values.
  if (ctx.errors().size() != errorsBefore) return std::nullopt;
  return rec;
}

// ---------------------------------------------------------------------------------
// Rendering

namespace {

class Noise {
 public:
  // The multiply and add spread neighbouring seeds apart, and they turn seed 0 into a non-zero
  // state.
  explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
  // Uniform in [-1, 1].
  float Next() {
    // An xorshift step: each output depends on the state left by the one before, so the order in
    // which tones and drums draw noise is part of the sound.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

// Smooths the corners of saw and square waves, which otherwise alias into a harsh fizz.
inline float PolyBlep(float t, float dt) {
  // `t` is the phase from 0 to 1 and `dt` the phase step per sample. Right after the wrap the
  // correction climbs from -1 to 0 within one step; right before it, from 0 to 1. Elsewhere it is
  // 0. With `dt` at 0 neither branch is taken, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

struct Oscillator {
  Wave wave = Wave::Sine;
  float phase = 0.0f;
  float duty = 0.5f;
  float noiseHold = 0.0f, noiseFrom = 0.0f, noiseTo = 0.0f;
  // Borrowed from the caller. It must be set before Next runs on a noise wave, which uses it
  // unchecked.
  Noise* noise = nullptr;

  float Next(float freq) {
    // Capped at half a cycle per sample, the highest pitch the sample rate can carry. The cap also
    // keeps the single subtraction at the phase wrap sufficient.
    const float dt = std::min(0.5f, freq / kRate);
    float out = 0.0f;
    switch (wave) {
      case Wave::Sine: out = std::sin(2.0f * kPi * phase); break;
      case Wave::Saw: out = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
      case Wave::Square: {
        out = phase < duty ? 1.0f : -1.0f;
        out += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge at `duty` lands on 0, where PolyBlep expects a
        // jump. With duty 0.25 and phase 0.1, t2 becomes 0.85.
        float t2 = phase - duty;
        if (t2 < 0.0f) t2 += 1.0f;
        out -= PolyBlep(t2, dt);
        break;
      }
      // Runs from 1 at phase 0 to -1 at phase 0.5 and back. It has no jumps, so it goes without
      // smoothing.
      case Wave::Triangle: out = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
      case Wave::Noise:
        if (freq <= 0.0f) return noise->Next();
        // Smooth random steps: low rates rumble, high rates hiss.
        noiseHold += dt;
        // At 441 Hz and 44100 samples a second `dt` is 0.01, so a new random target is drawn about
        // every 100 samples and the output slides linearly between targets.
        if (noiseHold >= 1.0f) {
          noiseHold -= 1.0f;
          noiseFrom = noiseTo;
          noiseTo = noise->Next();
        }
        return noiseFrom + (noiseTo - noiseFrom) * noiseHold;
    }
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return out;
  }
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct SvFilter {
  Filter::Type type = Filter::Type::None;
  float g = 0, k = 1.4142f, a1 = 0, a2 = 0, a3 = 0;
  float ic1 = 0, ic2 = 0;
  // Changes only the coefficients and leaves the state in ic1 and ic2 alone, which lets RenderTone
  // move the cutoff in the middle of a note without a click. `q` must be above 0.
  void Set(float cutoff, float q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops
    // short of it.
    cutoff = std::clamp(cutoff, 20.0f, kRate * 0.45f);
    g = std::tan(kPi * cutoff / kRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float Process(float x) {
    if (type == Filter::Type::None) return x;
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    // The two state values carry the filter's memory to the next sample, so each signal needs a
    // filter of its own, fed in time order.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (type) {
      case Filter::Type::Lowpass: return v2;
      // The highpass is what is left of the input once the damped band and the low part are taken
      // out.
      case Filter::Type::Highpass: return x - k * v1 - v2;
      // Not scaled by `k`, so a higher q also makes the band louder: the gain at the cutoff is q
      // itself.
      case Filter::Type::Bandpass: return v1;
      default: return x;
    }
  }
};

// Level of an envelope `t` seconds into a note held for `gate` seconds.
float EnvelopeAt(const Envelope& e, float t, float gate) {
  auto held = [&](float u) {
    if (u < e.attack) return e.attack > 0.0f ? u / e.attack : 1.0f;
    // Without a decay the level stays at 1 for the whole gate and `sustain` has no effect.
    if (e.decay <= 0.0f) return 1.0f;
    // exp(-4.6) is about 0.01, so the decay is 99 percent done after `decay` seconds. With sustain
    // 0.5 the level there is about 0.505.
    return e.sustain + (1.0f - e.sustain) * std::exp(-(u - e.attack) * 4.6f / e.decay);
  };
  if (t < 0.0f) return 0.0f;
  if (t < gate) return held(t);
  if (e.release <= 0.0f) return 0.0f;
  float x = (t - gate) / e.release;
  if (x >= 1.0f) return 0.0f;
  // The release starts from the level reached at the gate's end, so a note let go during its
  // attack does not jump. The fall is squared: halfway through, a quarter of that level is left.
  return held(gate) * (1.0f - x) * (1.0f - x);
}

float SweepValue(float from, float to, float x) {
  // An end value of 0 or less means "no sweep". A start of 0, as used for white noise, is passed
  // through too, since the ratio below would divide by it.
  if (to <= 0.0f || from <= 0.0f) return from;
  x = std::clamp(x, 0.0f, 1.0f);
  // Moves by equal ratios, which the ear hears as an even glide: from 100 to 400 the midpoint is
  // 200, not 250.
  return from * std::pow(to / from, x);
}

inline float Drive(float x, float amount) {
  if (amount <= 0.0f) return x;
  float k = 1.0f + amount;
  // Dividing by tanh(k) keeps an input of 1 at 1 while quieter parts come up. With amount 1, an
  // input of 0.5 gives about 0.79.
  return std::tanh(x * k) / std::tanh(k);
}

// Note 69 is 440 Hz and 12 notes make an octave, so note 45 gives 110 Hz.
float MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Where rendered samples go: a plain buffer, or a loop where writes past the end wrap.
struct Target {
  // A reference to the caller's buffer, which must hold frames * channels floats and outlive the
  // target.
  std::vector<float>& data;  // interleaved
  int channels;
  int64_t frames;
  bool wrap;
  void Add(int64_t frame, float l, float r) {
    if (frame < 0) return;
    if (frame >= frames) {
      if (!wrap) return;
      // The remainder lets a note longer than the loop go round more than once.
      frame %= frames;
    }
    // Mono takes the average, so a centred tone keeps its level, while one panned hard to a side
    // drops to about 0.707.
    if (channels == 1) data[frame] += 0.5f * (l + r);
    else {
      data[frame * 2] += l;
      data[frame * 2 + 1] += r;
    }
  }
};

void PanGains(float pan, float& l, float& r) {
  // Maps pan -1 to 1 onto a quarter circle. The factor 1.41421 sets both sides to 1 at the centre,
  // so a hard pan gives about 1.414 on one side and 0 on the other.
  float a = (pan + 1.0f) * 0.25f * kPi;  // equal power
  l = std::cos(a) * 1.41421f;
  r = std::sin(a) * 1.41421f;
}

struct ToneSpec {
  Wave wave;
  float duty;
  int unison;
  float detune;
  float gain;
  float pan;
  float drive;
  float vibratoRate, vibratoDepth;
  // The envelope and filter are borrowed from the layer or part, which must outlive the rendering
  // of the tone.
  const Envelope* envelope;
  const Filter* filter;
};

// One note (or sfx layer) written into the target, starting at frame `at`.
void RenderTone(Target& out, int64_t at, float seconds, float gate, const ToneSpec& s, float freqStart,
                float freqEnd, float sweepTime, Noise& noise) {
  const int64_t n = static_cast<int64_t>(seconds * kRate);
  const int voices = std::max(1, s.unison);
  Oscillator osc[8];
  float detuneRatio[8];
  for (int v = 0; v < voices; ++v) {
    osc[v].wave = s.wave;
    osc[v].duty = s.duty;
    osc[v].noise = &noise;
    // Spreads the starting phases, so unison voices do not line up and spike on the first samples:
    // 0, 0.37, 0.74, then 0.11.
    osc[v].phase = voices > 1 ? std::fmod(0.37f * v, 1.0f) : 0.0f;
    // `detune` is the full width of the spread in cents. Three voices at 20 get -10, 0 and +10.
    float cents = voices > 1 ? s.detune * (static_cast<float>(v) / (voices - 1) - 0.5f) : 0.0f;
    detuneRatio[v] = std::pow(2.0f, cents / 1200.0f);
  }
  SvFilter filter;
  filter.type = s.filter->type;
  const float cutoffEnd = s.filter->cutoffEnd > 0.0f ? s.filter->cutoffEnd : s.filter->cutoff;
  float pl, pr;
  PanGains(s.pan, pl, pr);
  // Voices at differing phases add up in power rather than in amplitude, so four of them are
  // scaled by 0.5, not 0.25.
  const float voiceNorm = 1.0f / std::sqrt(static_cast<float>(voices));
  const float sweep = sweepTime > 0.0f ? sweepTime : seconds;
  for (int64_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Recomputes the coefficients every 16 samples to save a tan and a pow on each one. Sample 0
    // is included, so the filter is set before its first use. The cutoff sweep spans the gate and
    // stays at its end value during the release.
    if ((i & 15) == 0 && filter.type != Filter::Type::None)
      filter.Set(SweepValue(s.filter->cutoff, cutoffEnd, t / std::max(gate, 1e-3f)), s.filter->q);
    float f = SweepValue(freqStart, freqEnd, t / sweep);
    // The depth is in semitones each way: 12 swings the pitch between half and double.
    if (s.vibratoDepth > 0.0f)
      f *= std::pow(2.0f, s.vibratoDepth / 12.0f * std::sin(2.0f * kPi * s.vibratoRate * t));
    float x = 0.0f;
    for (int v = 0; v < voices; ++v) x += osc[v].Next(f * detuneRatio[v]);
    x *= voiceNorm;
    x = filter.Process(x);
    // Drive comes before the envelope, so the amount of distortion stays the same while the note
    // fades.
    x = Drive(x, s.drive);
    x *= s.gain * EnvelopeAt(*s.envelope, t, gate);
    out.Add(at + i, x * pl, x * pr);
  }
}

void RemoveDcAndFinish(std::vector<float>& data, int channels, bool loop, float peakTarget) {
  const int64_t frames = static_cast<int64_t>(data.size()) / channels;
  if (frames == 0) return;
  for (int c = 0; c < channels; ++c) {
    // A running filter would start from rest at frame 0 and leave a mismatch where the loop's end
    // meets its start.
    if (loop) {
      // A constant offset is all a loop can carry around; take it out whole.
      double sum = 0;
      for (int64_t i = 0; i < frames; ++i) sum += data[i * channels + c];
      float mean = static_cast<float>(sum / frames);
      for (int64_t i = 0; i < frames; ++i) data[i * channels + c] -= mean;
    } else {
      // One-pole high-pass at about 20 Hz: kills offset and subsonic drift, keeps the thump.
      const float a = 0.99715f;
      float prevX = 0.0f, prevY = 0.0f;
      for (int64_t i = 0; i < frames; ++i) {
        float x = data[i * channels + c];
        // With a constant input x - prevX is 0, and the output shrinks by the factor `a` each
        // sample until the offset is gone.
        float y = x - prevX + a * prevY;
        prevX = x;
        prevY = y;
        data[i * channels + c] = y;
      }
      // A few milliseconds of fade so the last sample lands on zero.
      const int64_t fade = std::min<int64_t>(frames, 96);
      // Counts backwards from the end: the last frame is multiplied by 0, the one before it by
      // 1/96.
      for (int64_t i = 0; i < fade; ++i) data[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / fade;
    }
  }
  float peak = 0.0f;
  for (float s : data) peak = std::max(peak, std::fabs(s));
  // A silent buffer is left alone, as the scale would otherwise divide by zero or blow up rounding
  // noise. The peak is taken over all channels together, which keeps the stereo balance.
  if (peak > 1e-6f) {
    const float scale = peakTarget / peak;
    for (float& s : data) s *= scale;
  }
}

int64_t StepFrame(const Recipe& r, int step) {
  // A step is a quarter of a beat: 0.125 s at tempo 120.
  const double stepSeconds = 60.0 / r.tempo / 4.0;
  double t = step * stepSeconds;
  // Swing delays the odd steps only. At tempo 120 and swing 0.5, step 1 moves from 0.125 s to
  // 0.1875 s. Times come from the step number, not from a running sum, so rounding does not drift
  // over a long track.
  if (step % 2 == 1) t += r.swing * stepSeconds;
  return static_cast<int64_t>(std::llround(t * kRate));
}

int64_t LoopFrames(const Recipe& r) {
  // A bar has four beats, so 2 bars at tempo 120 last 4 s, or 176400 frames at 44100 Hz.
  return static_cast<int64_t>(std::llround(r.bars * 4 * 60.0 / r.tempo * kRate));
}

void RenderDrumHit(Target& out, int64_t at, char lane, float accent, Noise& noise) {
  // Each drum is a fixed little recipe of its own: tuned for punch on a phone speaker.
  switch (lane) {
    case 'k': {  // kick: a fast falling sine with a click on top
      const int64_t n = static_cast<int64_t>(0.35f * kRate);
      float phase = 0.0f;
      for (int64_t i = 0; i < n; ++i) {
        float t = i / kRate;
        // The pitch falls from 158 Hz towards 48 Hz. The phase is summed sample by sample because
        // the frequency keeps changing.
        float f = 48.0f + 110.0f * std::exp(-t * 28.0f);
        phase += f / kRate;
        float body = std::sin(2.0f * kPi * phase) * std::exp(-t * 7.5f);
        float click = (t < 0.004f ? noise.Next() * (1.0f - t / 0.004f) * 0.4f : 0.0f);
        // The accent is applied after the saturation, so a softer hit is quieter but keeps its
        // tone.
        float x = std::tanh((body + click) * 1.6f) * accent;
        out.Add(at + i, x, x);
      }
      break;
    }
    case 's': {  // snare: a tone and a band of noise
      const int64_t n = static_cast<int64_t>(0.22f * kRate);
      SvFilter bp;
      bp.type = Filter::Type::Bandpass;
      bp.Set(2800.0f, 0.9f);
      float phase = 0.0f;
      for (int64_t i = 0; i < n; ++i) {
        float t = i / kRate;
        phase += 185.0f / kRate;
        float tone = std::sin(2.0f * kPi * phase) * std::exp(-t * 30.0f) * 0.5f;
        float rattle = bp.Process(noise.Next()) * std::exp(-t * 16.0f) * 1.6f;
        float x = (tone + rattle) * 0.7f * accent;
        out.Add(at + i, x * 0.95f, x);
      }
      break;
    }
    case 'h':
    case 'o': {  // hats: high noise, closed short, open ringing
      // The length goes with the decay: both hats have fallen to about 4 percent when they are cut
      // off.
      const float decay = lane == 'h' ? 55.0f : 9.0f;
      const int64_t n = static_cast<int64_t>((lane == 'h' ? 0.06f : 0.35f) * kRate);
      SvFilter hp;
      hp.type = Filter::Type::Highpass;
      hp.Set(7500.0f, 0.8f);
      for (int64_t i = 0; i < n; ++i) {
        float t = i / kRate;
        float x = hp.Process(noise.Next()) * std::exp(-t * decay) * (lane == 'h' ? 0.28f : 0.17f) * accent;
        out.Add(at + i, x * 0.8f, x);
      }
      break;
    }
    case 'c': {  // clap: three quick bursts and a short room
      const int64_t n = static_cast<int64_t>(0.25f * kRate);
      SvFilter bp;
      bp.type = Filter::Type::Bandpass;
      bp.Set(1300.0f, 1.2f);
      for (int64_t i = 0; i < n; ++i) {
        float t = i / kRate;
        // Bursts start at 0, 11 and 22 ms and last 6 ms each. From 33 ms on, the envelope switches
        // to the decaying tail.
        float burst = std::fmod(t, 0.011f) < 0.006f && t < 0.033f ? 1.0f : 0.0f;
        float env = t < 0.033f ? burst * std::exp(-std::fmod(t, 0.011f) * 300.0f) : std::exp(-(t - 0.033f) * 18.0f);
        float x = bp.Process(noise.Next()) * env * 1.4f * accent;
        out.Add(at + i, x, x * 0.9f);
      }
      break;
    }
    default: break;
  }
}

// A feedback echo over a loop: the echoes of the last bars ring into the first.
void ApplyDelay(std::vector<float>& data, int64_t frames, int64_t delayFrames, float feedback, float mix, bool wrap) {
  // With the delay between 1 and frames - 1, the wrapped index below stays inside the buffer and
  // an echo does not read the frame being written.
  if (delayFrames <= 0 || delayFrames >= frames) return;
  std::vector<float> wet(data.size(), 0.0f);
  // On the first pass the start of a loop reads echoes from its end that have not been computed
  // yet. Further passes feed them in, and since each pass overwrites `wet`, nothing is counted
  // twice.
  const int passes = wrap ? 3 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int64_t i = 0; i < frames; ++i) {
      int64_t j = i - delayFrames;
      if (j < 0) {
        if (!wrap) continue;
        j += frames;
      }
      // With feedback 0.5 a hit on the left comes back on the left at 1, then on the right at 0.5,
      // then on the left at 0.25, all before `mix` is applied.
      for (int c = 0; c < 2; ++c) {
        // Ping-pong: each echo crosses to the other side.
        float in = data[j * 2 + c] + wet[j * 2 + (1 - c)] * feedback;
        wet[i * 2 + c] = in;
      }
    }
  }
  for (size_t i = 0; i < data.size(); ++i) data[i] += wet[i] * mix;
}

int DegreeToMidi(const Recipe& r, int octave, int degree) {
  const int n = static_cast<int>(r.scale.size());
  // Rounds down for negative degrees too, so the index stays inside the scale. With seven notes,
  // degree -1 gives octave -1 and index 6, and degree -7 gives octave -1 and index 0.
  int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int idx = degree - oct * n;
  // In A minor from root 45, degree 9 is 45 + 12 + 3 = 60 and degree -1 is 45 - 12 + 10 = 43.
  return r.root + 12 * (octave + oct) + r.scale[idx];
}

AudioClip RenderSfx(const Recipe& r, const std::string& name) {
  const int64_t frames = ExpectedFrames(r);
  std::vector<float> data(static_cast<size_t>(frames * r.channels), 0.0f);
  Target out{data, r.channels, frames, false};
  // One generator serves all layers in turn, so changing a noise layer also changes the random
  // values that later layers get.
  Noise noise(r.seed);
  for (const Layer& l : r.layers) {
    for (int k = 0; k < l.repeat; ++k) {
      // Each repeat multiplies again: repeatPitch 1.5 plays at 1, 1.5 and 2.25 times the
      // frequency.
      float pitch = std::pow(l.repeatPitch, static_cast<float>(k));
      ToneSpec s{l.wave, l.duty, l.unison, l.detune, l.gain * std::pow(l.repeatGain, static_cast<float>(k)),
                 l.pan, l.drive, l.vibratoRate, l.vibratoDepth, &l.envelope, &l.filter};
      // A layer's duration includes its release: 0.5 s with a release of 0.1 s is held for 0.4 s.
      float gate = std::max(0.0f, l.duration - l.envelope.release);
      float start = l.start + k * l.every;
      // The end frequency is scaled along with the start, so each repeat sweeps over the same
      // interval. -1 turns the sweep off.
      RenderTone(out, static_cast<int64_t>(start * kRate), l.duration, gate, s, l.freq * pitch,
                 l.freqEnd > 0.0f ? l.freqEnd * pitch : -1.0f, l.sweepTime, noise);
    }
  }
  if (r.drive > 0.0f)
    for (float& s : data) s = Drive(s, r.drive);
  RemoveDcAndFinish(data, r.channels, false, r.peak);
  return AudioClip(name, r.channels, std::move(data));
}

AudioClip RenderMusic(const Recipe& r, const std::string& name) {
  const int64_t loopFrames = LoopFrames(r);
  const int64_t frames = ExpectedFrames(r);
  const int totalSteps = r.bars * 16;
  const double stepSeconds = 60.0 / r.tempo / 4.0;
  std::vector<float> mix(static_cast<size_t>(frames * 2), 0.0f);
  Noise noise(r.seed);

  // Kick times drive the ducking of the parts that ask for it.
  std::vector<float> duckEnv(static_cast<size_t>(frames), 1.0f);
  bool anyDuck = false;
  for (auto& p : r.parts) anyDuck = anyDuck || p.duck > 0.0f;
  if (anyDuck && !r.drums.kick.empty()) {
    // Holds the seconds since the nearest earlier kick. The huge starting value means "no kick
    // near" and gives no ducking.
    std::vector<float> since(static_cast<size_t>(frames), 1e9f);
    for (int s = 0; s < totalSteps; ++s) {
      char c = r.drums.kick[s % r.drums.kick.size()];
      if (c == '.') continue;
      int64_t at = StepFrame(r, s);
      // Half a second is enough: by then the level is back to about 0.99.
      for (int64_t i = 0; i < static_cast<int64_t>(0.5f * kRate); ++i) {
        int64_t f = at + i;
        if (f >= frames) {
          if (!r.loop) break;
          // In a loop, a kick near the end also ducks the start of the next round.
          f %= frames;
        }
        since[f] = std::min(since[f], i / kRate);
      }
    }
    // The envelope is 0 at the kick and about 0.59 after 0.1 s.
    for (int64_t i = 0; i < frames; ++i) duckEnv[i] = 1.0f - std::exp(-since[i] * 9.0f);
  }

  for (const Part& p : r.parts) {
    if (p.steps.empty()) continue;
    // Each part gets a buffer of its own, so its echo and ducking do not touch the others.
    std::vector<float> buf(static_cast<size_t>(frames * 2), 0.0f);
    Target out{buf, 2, frames, r.loop};
    ToneSpec tone{p.wave, p.duty, p.unison, p.detune, p.gain, p.pan, 0.0f, 0.0f, 0.0f, &p.envelope, &p.filter};
    for (int s = 0; s < totalSteps; ++s) {
      // The pattern repeats on its own length, so 12 steps drift against the 16-step bars until
      // both line up again.
      int tok = p.steps[s % p.steps.size()];
      // Holds were already counted into the note before them; a hold after a rest has no note to
      // extend and stays silent.
      if (tok == Part::kRest || tok == Part::kHold) continue;
      // Counts the holds that follow, also across the end of the pattern, but not past the last
      // bar. "3 - - ." gives a length of 3 steps.
      int len = 1;
      while (s + len < totalSteps && p.steps[(s + len) % p.steps.size()] == Part::kHold) ++len;
      int bar = s / 16;
      int chordRoot = r.progression[bar % r.progression.size()];
      int degree = (p.relative ? chordRoot : 0) + tok;
      // At tempo 120, two steps with gate 0.8 sound for 0.2 s. The release is added on top and may
      // overlap the next note.
      float gate = static_cast<float>(len * stepSeconds * p.gate);
      float seconds = gate + p.envelope.release;
      std::vector<int> notes{degree};
      // Stacks every other note of the scale. In minor, degrees 0, 2 and 4 are 0, 3 and 7
      // semitones above the root.
      if (p.chord) notes = {degree, degree + 2, degree + 4};
      ToneSpec ns = tone;
      ns.gain = tone.gain / std::sqrt(static_cast<float>(notes.size()));
      for (int d : notes) {
        float hz = MidiToHz(static_cast<float>(DegreeToMidi(r, p.octave, d)));
        RenderTone(out, StepFrame(r, s), seconds, gate, ns, hz, -1.0f, -1.0f, noise);
      }
    }
    if (p.delayBeats > 0.0f)
      ApplyDelay(buf, r.loop ? loopFrames : frames,
                 static_cast<int64_t>(p.delayBeats * 60.0 / r.tempo * kRate), p.delayFeedback, p.delayMix, r.loop);
    for (int64_t i = 0; i < frames; ++i) {
      // At the kick, a duck of 0.8 leaves 0.2 of the part's level, and it returns to 1 as the
      // envelope recovers.
      float d = p.duck > 0.0f ? 1.0f - p.duck * (1.0f - duckEnv[i]) : 1.0f;
      mix[i * 2] += buf[i * 2] * d;
      mix[i * 2 + 1] += buf[i * 2 + 1] * d;
    }
  }

  {
    // Drums are added after the parts, so they are neither ducked nor echoed.
    std::vector<float> drums(static_cast<size_t>(frames * 2), 0.0f);
    Target out{drums, 2, frames, r.loop};
    const std::pair<const std::string*, char> lanes[] = {{&r.drums.kick, 'k'},
                                                         {&r.drums.snare, 's'},
                                                         {&r.drums.hat, 'h'},
                                                         {&r.drums.openHat, 'o'},
                                                         {&r.drums.clap, 'c'}};
    for (auto [pattern, lane] : lanes) {
      if (pattern->empty()) continue;
      for (int s = 0; s < totalSteps; ++s) {
        char c = (*pattern)[s % pattern->size()];
        if (c == '.') continue;
        RenderDrumHit(out, StepFrame(r, s), lane, c == 'X' ? 1.0f : 0.72f, noise);
      }
    }
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += drums[i] * r.drums.gain;
  }

  // Glue the mix: a gentle saturation evens out peaks so the track sits under effects.
  const float drive = r.drive > 0.0f ? r.drive : 0.6f;
  // Scaling the mix to a peak of 1 first makes the saturation equally strong whether the track has
  // one part or many.
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  if (peak > 1e-6f)
    for (float& s : mix) s = Drive(s / peak, drive);
  if (!r.loop) {
    // A track that does not loop fades over its last 0.3 s, or over its whole length if it is
    // shorter than that.
    const int64_t fade = std::min<int64_t>(frames, static_cast<int64_t>(0.3f * kRate));
    for (int64_t i = 0; i < fade; ++i) {
      float g = static_cast<float>(i) / fade;
      mix[(frames - 1 - i) * 2] *= g;
      mix[(frames - 1 - i) * 2 + 1] *= g;
    }
  }
  RemoveDcAndFinish(mix, 2, r.loop, r.peak);
  return AudioClip(name, 2, std::move(mix));
}

}  // namespace

int64_t ExpectedFrames(const Recipe& r) {
  if (r.kind == Recipe::Kind::Music) {
    int64_t loop = LoopFrames(r);
    // Only a track that plays once gets the tail. In a loop, late notes wrap to the start instead,
    // so the length stays a whole number of bars.
    return r.loop ? loop : loop + static_cast<int64_t>(r.tail * kRate);
  }
  float length = r.length;
  if (length <= 0.0f) {
    length = 0.0f;
    // Without a set length the clip ends with its latest layer. Start 0.1, three repeats every 0.2
    // and duration 0.3 make 0.8 s. A set length that is shorter cuts the layers off.
    for (const Layer& l : r.layers) length = std::max(length, l.start + (l.repeat - 1) * l.every + l.duration);
  }
  // At least one frame, so the buffer is not empty.
  return std::max<int64_t>(1, static_cast<int64_t>(std::llround(length * kRate)));
}

AudioClip Render(const Recipe& recipe, const std::string& name) {
  return recipe.kind == Recipe::Kind::Music ? RenderMusic(recipe, name) : RenderSfx(recipe, name);
}

}  // namespace engine::synth
