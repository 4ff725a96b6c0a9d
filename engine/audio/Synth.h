#pragma once
// The sound synthesizer behind Sounds: recipes parsed from JSON into plain defs, then
// rendered to clips. Two kinds of recipe:
//
// "sfx": layers of oscillators mixed together, each with a start, a duration, a pitch
//   sweep, an envelope, a filter sweep, vibrato, drive and optional repeats:
//   { "kind": "sfx", "peak": 0.9, "layers": [ { "wave": "noise", "duration": 0.2,
//     "envelope": { "attack": 0.001, "decay": 0.08 }, "filter": { "type": "lowpass",
//     "cutoff": 3000, "cutoffEnd": 400 } } ] }
//
// "music": a loop of `bars` 4/4 bars at `tempo` in a key, with a chord progression (one
//   scale degree a bar), tuned parts playing step patterns (one token a sixteenth:
//   a scale degree relative to the bar's chord, "." rest, "-" hold) and a drum kit
//   playing character patterns ("x" hit, "X" accent, "." rest). Notes that ring past
//   the end wrap to the start, so the loop is seamless. With "loop": false the track is
//   a one-time cue with a tail.
//
// Noise comes from a generator seeded by the recipe, so a recipe always renders the
// same samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  float attack = 0.002f;  // s, linear rise
  float decay = 0.0f;     // s to fall (exponentially) most of the way to sustain; 0 holds at full
  float sustain = 0.0f;   // level 0..1 reached after the decay
  float release = 0.02f;  // s of fade at the end of the note
};

struct Filter {
  enum class Type { None, Lowpass, Highpass, Bandpass };
  Type type = Type::None;
  float cutoff = 1000.0f;     // Hz at the start
  float cutoffEnd = -1.0f;    // Hz at the end of the note (exponential sweep); <0: no sweep
  float q = 0.707f;           // resonance
};

struct Layer {
  Wave wave = Wave::Sine;
  float start = 0.0f;         // s
  float duration = 0.2f;      // s, release included
  float freq = 440.0f;        // Hz (noise: 0 white, else the rate of smooth random steps)
  float freqEnd = -1.0f;      // Hz reached after sweepTime; <0: no sweep
  float sweepTime = -1.0f;    // s; <0: the whole duration
  float duty = 0.5f;          // square waves
  float gain = 1.0f;
  float pan = 0.0f;           // -1 left .. 1 right (stereo recipes)
  float drive = 0.0f;         // soft saturation amount, 0 clean
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones
  int unison = 1;             // detuned copies
  float detune = 0.0f;        // cents between the outermost copies
  int repeat = 1;             // played this many times...
  float every = 0.1f;         // ...this many seconds apart,
  float repeatPitch = 1.0f;   // each time at this pitch ratio
  float repeatGain = 1.0f;    // and this gain ratio of the previous
  Envelope envelope;
  Filter filter;
};

struct Part {
  std::string name;
  Wave wave = Wave::Saw;
  int octave = 0;             // octaves from the root
  std::vector<int> steps;     // per sixteenth: kRest, kHold or a scale degree
  bool chord = false;         // each note plays the bar's triad from that degree
  bool relative = true;       // degrees count from the bar's chord root (else from the key root)
  float gate = 0.9f;          // fraction of the written length the note is held
  float gain = 0.5f;
  float pan = 0.0f;
  float duty = 0.5f;
  int unison = 1;
  float detune = 0.0f;        // cents
  float duck = 0.0f;          // 0..1: how much the part dips under each kick
  float delayBeats = 0.0f;    // echo time in beats (0 none)
  float delayFeedback = 0.3f;
  float delayMix = 0.25f;
  Envelope envelope;
  Filter filter;
  static constexpr int kRest = -1000;
  static constexpr int kHold = -1001;
};

struct Drums {
  std::string kick, snare, hat, openHat, clap;
  float gain = 0.8f;
};

struct Recipe {
  enum class Kind { Sfx, Music };
  Kind kind = Kind::Sfx;
  int channels = 1;
  float peak = 0.9f;          // the rendered clip is scaled so its largest sample is this (music: 0.7)
  float length = -1.0f;       // sfx: s (<0: until the last layer ends)
  float drive = 0.0f;         // saturation of the whole mix
  uint32_t seed = 1;
  std::vector<Layer> layers;
  // music
  float tempo = 120.0f;       // beats a minute
  int bars = 4;
  int root = 45;              // MIDI note of the key (A2)
  std::vector<int> scale;     // semitones of the scale's degrees
  std::vector<int> progression{0};
  float swing = 0.0f;         // 0..0.5 of a sixteenth, later offbeats
  bool loop = true;
  float tail = 1.5f;          // s after the last bar of a cue that does not loop
  std::vector<Part> parts;
  Drums drums;
};

// Reads a recipe; every bad or unknown field is an error in ctx naming the file and
// field. nullopt when there was any error.
std::optional<Recipe> Parse(const nlohmann::json& j, LoadContext& ctx);
AudioClip Render(const Recipe& recipe, const std::string& name);

// Frames a recipe renders to, known before rendering.
int64_t ExpectedFrames(const Recipe& recipe);

}  // namespace engine::synth
