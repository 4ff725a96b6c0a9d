#pragma once
// Fonts and glyph atlases for Painter::Text. Faces are DejaVu Sans (bold and regular)
// read from the system's font folder; each is baked into an atlas texture per pixel-size
// bucket, owned by the renderer that holds the texture.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontFace {
 public:
  bool Load(const std::string& path);
  // Font units to caller units for an em of `pixelSize`.
  float EmScale(float pixelSize) const { return pixelSize * emScale_; }
  float ascent() const { return ascent_; }    // font units, positive
  float lineHeight() const { return lineHeight_; }  // font units
  // Pen advance of `codepoint`, and the kerning between `previous` (0 at line start) and it; font units.
  float Advance(int codepoint) const;
  float Kern(int previous, int codepoint) const;
  const stbtt_fontinfo& info() const { return info_; }
  const std::vector<unsigned char>& data() const { return data_; }

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float emScale_ = 0, ascent_ = 0, lineHeight_ = 0;
  std::vector<float> asciiAdvance_;
};

class Fonts {
 public:
  // nullptr (after one logged error naming the file) when the font cannot be read.
  static const FontFace* Get(FontWeight weight);
  // Points a weight at another file (tests, other platforms); forgets what was loaded.
  static void SetPath(FontWeight weight, std::string path);
  static const std::string& Path(FontWeight weight);
};

struct GlyphAtlas {
  TextureId texture = 0;
  int width = 0, height = 0;
  int bucket = 0;  // em size in pixels the glyphs were baked at
  struct Range {
    int first, count;
    size_t offset;
  };
  std::vector<Range> ranges;
  std::vector<stbtt_packedchar> chars;
  uint64_t lastUse = 0;
  const stbtt_packedchar* Find(int codepoint) const;
};

// The nearest baked size for text `pixels` tall on screen: exact up to 24 px, then
// coarser steps, so animated text sizes do not bake an atlas every frame.
int GlyphBucket(float pixels);

class TextCache {
 public:
  explicit TextCache(Renderer& renderer) : renderer_(renderer) {}
  ~TextCache();
  // nullptr when the font is missing.
  const GlyphAtlas* Get(FontWeight weight, int bucket);
  size_t atlasCount() const { return atlases_.size(); }

 private:
  struct Entry {
    FontWeight weight;
    std::unique_ptr<GlyphAtlas> atlas;
  };
  Renderer& renderer_;
  std::vector<Entry> atlases_;
  uint64_t useClock_ = 0;
};

// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes read as '?'.
int NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
