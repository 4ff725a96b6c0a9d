/*
 * Loads font files on demand and bakes their glyphs into alpha textures. Fonts keeps one slot per
 * weight and hands out a FontFace, whose metrics are in font units. TextCache uses that face to
 * pack a fixed set of characters into an atlas for a weight and bucket, and reuses the atlas until
 * it is evicted as the least recently used. GlyphBucket picks the size to bake, and NextCodepoint
 * feeds decoded text to the measuring and drawing code.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontSlot {
  std::string path;
  std::unique_ptr<FontFace> face;
  // Set before the first load attempt, so a missing font is not read again and logged on each
  // request.
  bool tried = false;
};

FontSlot& Slot(FontWeight weight) {
  static FontSlot slots[2] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr, false},
                              {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, false}};
  return slots[weight == FontWeight::Bold ? 0 : 1];
}

// What the game writes: Latin-1 plus arrows, bullets, stars and hearts for labels.
constexpr std::pair<int, int> kRanges[] = {{32, 95}, {160, 96}, {0x2190, 4}, {0x2022, 1}, {0x2026, 1},
                                           {0x25B2, 1}, {0x25B6, 1}, {0x25BC, 1}, {0x25C0, 1}, {0x2605, 1},
                                           {0x2665, 1}, {0x2713, 1}, {0x2715, 1}};
// Reaching this count makes TextCache::Get evict an atlas before it stores a new one.
constexpr size_t kMaxAtlases = 24;
constexpr int kMaxBucket = 96;

}  // namespace

bool FontFace::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file must stop here, before stb reads a header from the buffer.
  if (data_.empty()) return false;
  int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  // stb keeps a pointer into data_ rather than a copy, so the bytes must stay unchanged for as
  // long as info_ is used.
  if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) return false;
  // The scale for a one-pixel em; EmScale multiplies it by the wanted size.
  emScale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  ascent_ = float(ascent);
  // Descent is negative below the baseline, so subtracting it adds to the height.
  lineHeight_ = float(ascent - descent + gap);
  asciiAdvance_.resize(256);
  for (int cp = 0; cp < 256; ++cp) {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&info_, cp, &adv, &lsb);
    asciiAdvance_[cp] = float(adv);
  }
  return true;
}

float FontFace::Advance(int codepoint) const {
  if (codepoint >= 0 && codepoint < 256) return asciiAdvance_[codepoint];
  int adv, lsb;
  stbtt_GetCodepointHMetrics(&info_, codepoint, &adv, &lsb);
  return float(adv);
}

float FontFace::Kern(int previous, int codepoint) const {
  // Zero stands for no previous character, so nothing is kerned at the start of a line.
  if (!previous) return 0;
  return float(stbtt_GetCodepointKernAdvance(&info_, previous, codepoint));
}

const FontFace* Fonts::Get(FontWeight weight) {
  FontSlot& s = Slot(weight);
  if (!s.tried) {
    s.tried = true;
    auto face = std::make_unique<FontFace>();
    if (face->Load(s.path)) s.face = std::move(face);
    else Log::Error("Cannot read the font file {}: text will not be drawn", s.path);
  }
  return s.face.get();
}

// Resetting the face destroys it, so pointers obtained from Get for this weight are no longer
// valid. The next Get loads the new path.
void Fonts::SetPath(FontWeight weight, std::string path) {
  FontSlot& s = Slot(weight);
  s.path = std::move(path);
  s.face.reset();
  s.tried = false;
}

const std::string& Fonts::Path(FontWeight weight) { return Slot(weight).path; }

// Maps a code point to its place in chars through the range's offset. For 233, the range starting
// at 160 has offset 95, giving index 95 + 73 = 168. A null result means the character was not
// baked.
const stbtt_packedchar* GlyphAtlas::Find(int codepoint) const {
  for (const Range& r : ranges)
    if (codepoint >= r.first && codepoint < r.first + r.count) return &chars[r.offset + (codepoint - r.first)];
  return nullptr;
}

// Above 24 px the step grows with the size, about a twelfth of it. For 50 px the step is 4, and 50
// / 4 = 12.5 rounds to 13, giving 52. A request for 200 px works out at 204 and is capped at 96;
// sizes under 4 are baked at 4.
int GlyphBucket(float pixels) {
  float p = std::max(pixels, 4.0f);
  if (p <= 24.0f) return int(std::lround(p));
  int step = int(std::lround(p / 12.0f));
  return std::min(kMaxBucket, int(std::lround(p / step)) * step);
}

TextCache::~TextCache() {
  // The textures belong to the renderer, so this must run while it can still destroy them.
  for (auto& e : atlases_) renderer_.DestroyTexture(e.atlas->texture);
}

// The returned atlas sits on the heap, so growing the list does not move it, but a later call may
// evict it.
const GlyphAtlas* TextCache::Get(FontWeight weight, int bucket) {
  ++useClock_;
  for (auto& e : atlases_)
    if (e.weight == weight && e.atlas->bucket == bucket) {
      e.atlas->lastUse = useClock_;
      return e.atlas.get();
    }
  const FontFace* face = Fonts::Get(weight);
  if (!face) return nullptr;

  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->bucket = bucket;
  size_t glyphs = 0;
  for (auto [first, count] : kRanges) {
    atlas->ranges.push_back({first, count, glyphs});
    glyphs += count;
  }
  // Sized once before packing, because the pack ranges below point into this array.
  atlas->chars.resize(glyphs);
  // Start from a square that should fit and grow downwards until everything packs.
  float cell = bucket * 1.25f + 2.0f;
  // At bucket 24 a cell is 32 px, and 205 glyphs with a fifth to spare need 251904 pixels.
  // Doubling from 64 stops at 512, whose square is 262144.
  int width = 64;
  while (float(width) * width < glyphs * cell * cell * 1.2f && width < 4096) width *= 2;
  // Halved because the loop doubles it before the first attempt, which is therefore square.
  int height = width / 2;
  std::vector<uint8_t> pixels;
  bool packed = false;
  while (!packed && height <= 4096) {
    height *= 2;
    // Cleared for each attempt, or glyphs from a failed one would remain in the texture.
    pixels.assign(size_t(width) * height, 0);
    stbtt_pack_context pc;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when sampled.
    if (!stbtt_PackBegin(&pc, pixels.data(), width, height, 0, 1, nullptr)) break;
    std::vector<stbtt_pack_range> ranges;
    for (auto& r : atlas->ranges) {
      stbtt_pack_range pr{};
      pr.font_size = -float(bucket);  // negative: em size
      pr.first_unicode_codepoint_in_range = r.first;
      pr.num_chars = r.count;
      pr.chardata_for_range = &atlas->chars[r.offset];
      ranges.push_back(pr);
    }
    packed = stbtt_PackFontRanges(&pc, face->data().data(), 0, ranges.data(), int(ranges.size())) != 0;
    stbtt_PackEnd(&pc);
  }
  if (!packed) {
    Log::Error("Cannot bake glyphs at {} px", bucket);
    return nullptr;
  }
  atlas->width = width;
  atlas->height = height;
  atlas->texture = renderer_.CreateAlphaTexture(width, height, pixels.data());
  atlas->lastUse = useClock_;
  // Evicting before the new entry is added means the new atlas cannot be the one removed.
  if (atlases_.size() >= kMaxAtlases) {
    auto oldest = std::min_element(atlases_.begin(), atlases_.end(),
                                   [](const Entry& a, const Entry& b) { return a.atlas->lastUse < b.atlas->lastUse; });
    renderer_.DestroyTexture(oldest->atlas->texture);
    atlases_.erase(oldest);
  }
  atlases_.push_back({weight, std::move(atlas)});
  return atlases_.back().atlas.get();
}

// Needs i to be inside the string. The lead byte tells how many continuation bytes follow, and
// each adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
int NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // Shifting the mask keeps just the payload bits of the lead byte: 5, 4 or 3 of them for one, two
  // or three continuation bytes.
  int cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call decodes it as the start of a new
    // character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace engine
