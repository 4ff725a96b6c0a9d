/*
 * Measures a clip's samples and writes them out as a WAV file, byte by byte in little-endian order
 * whatever the host's own order.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Mean() const {
  if (samples_.empty()) return 0.0f;
  // Summed in double, since a long clip's float total would swallow small samples.
  double sum = 0.0;
  for (float s : samples_) sum += s;
  return static_cast<float>(sum / static_cast<double>(samples_.size()));
}

namespace {
void Put16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  std::fwrite("RIFF", 1, 4, f);
  // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, channels);
  Put32(f, AudioClip::kSampleRate);
  Put32(f, AudioClip::kSampleRate * channels * 2);
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float s : clip.samples()) {
    float c = std::clamp(s, -1.0f, 1.0f);
    // The clamp above keeps this within 16 bits: 1.0 becomes 32767 and -1.0 becomes -32767.
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  bool ok = std::ferror(f) == 0;
  // Closing flushes buffered data and can fail itself; fclose stands first so it runs even after
  // an earlier error.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace engine
