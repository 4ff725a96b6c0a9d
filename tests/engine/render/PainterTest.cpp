/*
 * Draws with a Painter onto a small SoftwareRenderer and reads pixels back to check coverage,
 * blending, transforms, clipping, gradients and text. What a Painter draws is on the target once
 * it is flushed or has gone out of scope, so the drawing sits in an inner block or is followed by
 * Flush() before pixels are read. The last tests cover a font file that does not exist and a
 * NullRenderer, which counts calls but yields no pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftwareRenderer.h"

using namespace engine;

namespace {

// The default tolerance is 2.5 steps of an 8-bit channel, which leaves room for rounding. Alpha is
// not compared.
bool Near(Color a, Color b, float tol = 2.5f / 255) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

class PainterTest : public ::testing::Test {
 protected:
  SoftwareRenderer target{200, 100};
  void SetUp() override { target.Clear(Color::Black()); }
};

TEST_F(PainterTest, ShapesCoverTheirAreaAndNothingElse) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*draw)(Painter&);
    Vec2 inside, outside;
  };
  // Several outside points lie where a cruder shape would still paint. The circle's is 22.6 from
  // the centre against a radius of 20, yet within the bounding square. Pie angles run from +x
  // towards +y, which is down here: (115, 65) lies at 45 degrees, (85, 35) at 225 and (115, 35) at
  // 315.
  const Case cases[] = {
      {"rect", [](Painter& p) { p.FillRect({20, 20, 40, 30}, Color::Red()); }, {40, 35}, {70, 35}},
      {"rounded corner is cut", [](Painter& p) { p.FillRoundedRect({20, 20, 60, 60}, 20, Color::Red()); }, {50, 50}, {22, 22}},
      {"circle", [](Painter& p) { p.FillCircle({100, 50}, 20, Color::Red()); }, {110, 55}, {100 + 16, 50 + 16}},
      {"capsule", [](Painter& p) { p.FillCapsule({40, 50}, {140, 50}, 10, Color::Red()); }, {145, 50}, {40, 62}},
      {"concave polygon", [](Painter& p) {
         Vec2 l[] = {{20, 20}, {80, 20}, {80, 80}, {60, 80}, {60, 40}, {20, 40}};  // an L
         p.FillPolygon(l, Color::Red());
       }, {70, 70}, {40, 60}},
      {"pie keeps its slice", [](Painter& p) { p.FillPie({100, 50}, 40, 0, 90, Color::Red()); }, {115, 65}, {85, 65}},
      {"wide pie", [](Painter& p) { p.FillPie({100, 50}, 40, 0, 270, Color::Red()); }, {85, 35}, {115, 35}},
      {"ring leaves its hole", [](Painter& p) { p.FillRing({100, 50}, 20, 30, Color::Red()); }, {125, 50}, {100, 50}},
      {"polyline", [](Painter& p) {
         Vec2 pts[] = {{10, 10}, {190, 90}};
         p.StrokePolyline(pts, 6, Color::Red());
       }, {100, 50}, {100, 80}},
  };
  for (const Case& c : cases) {
    target.Clear(Color::Black());
    {
      Painter p(target);
      c.draw(p);
    }
    EXPECT_TRUE(Near(target.PixelAt(int(c.inside.x), int(c.inside.y)), Color::Red())) << c.name;
    EXPECT_TRUE(Near(target.PixelAt(int(c.outside.x), int(c.outside.y)), Color::Black())) << c.name;
  }
}

// Fans and fringes share edges: a translucent shape must blend once everywhere inside,
// or seams show as brighter lines.
TEST_F(PainterTest, TranslucentShapesBlendOnceAcrossTheirTriangles) {
  {
    Painter p(target);
    p.FillCircle({100, 50}, 45, Color(1, 1, 1, 0.5f));
    p.FillRoundedRect({5, 5, 40, 40}, 10, Color(1, 1, 1, 0.5f));
  }
  // Half-transparent white over black gives 0.5, or 128 in 8 bits; blending twice would give 0.75.
  // The sampled areas stay a few pixels inside the shapes, away from their soft edges.
  const float expected = 128.0f / 255;
  for (int y = 20; y <= 80; ++y)
    for (int x = 70; x <= 130; ++x)
      if ((Vec2(x + 0.5f, y + 0.5f) - Vec2(100, 50)).Length() < 40) {
        ASSERT_NEAR(target.PixelAt(x, y).r, expected, 1.5f / 255) << x << "," << y;
      }
  for (int y = 10; y <= 40; ++y)
    for (int x = 10; x <= 40; ++x) ASSERT_NEAR(target.PixelAt(x, y).r, expected, 1.5f / 255) << x << "," << y;
}

TEST_F(PainterTest, TransformMapsCallerUnitsAndMirrors) {
  {
    Painter p(target);
    // World-like units: 10 px a unit, y up, origin at the bottom-left.
    p.SetTransform({10, 0, 0, -10, 0, 100});
    p.FillRect({1, 1, 2, 2}, Color::Red());  // pixels x 10..30, y 70..90
    // x maps to 200 - 10 * x, so 1..3 becomes 190..170. Against the first matrix this reverses the
    // winding of the corners, so the two fills together show that either winding is drawn.
    p.SetTransform(Affine2{-10, 0, 0, -10, 200, 100});  // mirrored in x
    p.FillRect({1, 1, 2, 2}, Color(0, 0, 1, 1));  // pixels x 170..190
  }
  EXPECT_TRUE(Near(target.PixelAt(20, 80), Color::Red()));
  EXPECT_TRUE(Near(target.PixelAt(20, 60), Color::Black()));
  EXPECT_TRUE(Near(target.PixelAt(180, 80), Color(0, 0, 1, 1)));
}

TEST_F(PainterTest, ClipLimitsDrawingAndNests) {
  {
    Painter p(target);
    p.PushClip({0, 0, 100, 100});
    p.PushClip({50, 0, 100, 50});  // effective: x 50..100, y 0..50
    p.FillRect({0, 0, 200, 100}, Color::Red());
    p.PopClip();
    p.FillRect({0, 60, 10, 10}, Color(0, 1, 0, 1));
    p.PopClip();
    p.FillRect({190, 90, 10, 10}, Color(0, 0, 1, 1));
  }
  EXPECT_TRUE(Near(target.PixelAt(75, 25), Color::Red()));
  EXPECT_TRUE(Near(target.PixelAt(25, 25), Color::Black()));
  // This point is in the inner rectangle as it was pushed, x 50..150, but not in the outer one.
  // Red here would mean that the inner clip had replaced the outer one instead of being cut by it.
  EXPECT_TRUE(Near(target.PixelAt(120, 25), Color::Black()));
  EXPECT_TRUE(Near(target.PixelAt(75, 75), Color::Black()));
  EXPECT_TRUE(Near(target.PixelAt(5, 65), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(target.PixelAt(195, 95), Color(0, 0, 1, 1)));
}

TEST_F(PainterTest, GradientRunsTopToBottom) {
  {
    Painter p(target);
    p.FillGradientRect({0, 0, 200, 100}, Color::Red(), Color(0, 0, 1, 1));
  }
  EXPECT_GT(target.PixelAt(100, 2).r, 0.9f);
  EXPECT_GT(target.PixelAt(100, 97).b, 0.9f);
  EXPECT_NEAR(target.PixelAt(100, 50).r, 0.5f, 0.05f);
}

TEST_F(PainterTest, TextMeasuresAndDrawsInsideItsBox) {
  Painter p(target);
  Vec2 wide = p.MeasureText("WWW", 20), narrow = p.MeasureText("iii", 20);
  ASSERT_GT(wide.x, 0) << "the DejaVu font should be installed";
  EXPECT_GT(wide.x, narrow.x * 1.5f);
  EXPECT_NEAR(p.MeasureText("a\nb", 20).y, 2 * p.MeasureText("a", 20).y, 0.01f);
  EXPECT_NEAR(p.MeasureText("Hello", 40).x, 2 * p.MeasureText("Hello", 20).x, 0.01f);

  Vec2 size = p.MeasureText("Hi", 30);
  p.Text("Hi", {100, 10}, 30, Color::White(), TextAlign::Center);
  // The Painter is still in scope, so its output has to be pushed out before the pixels are read.
  p.Flush();
  int lit = 0, outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      // The text is centred on x = 100 with its top at y = 10. The box gets about one pixel of
      // slack on each side for soft glyph edges.
      bool in = x >= 100 - size.x / 2 - 1 && x <= 100 + size.x / 2 + 1 && y >= 9 && y <= 10 + size.y + 1;
      if (target.PixelAt(x, y).r > 0.5f) (in ? lit : outside)++;
    }
  }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(outside, 0);
}

TEST(PainterFontTest, MissingFontLogsAndDrawsNothing) {
  // Font paths are shared by the process, so the old one is kept and put back at the end for the
  // tests that follow.
  std::string saved = Fonts::Path(FontWeight::Regular);
  Fonts::SetPath(FontWeight::Regular, "/nonexistent/NoSuchFont.ttf");
  SoftwareRenderer target(64, 32);
  {
    LogCapture log;
    Painter p(target);
    p.SetFontWeight(FontWeight::Regular);
    EXPECT_EQ(p.MeasureText("text", 20).x, 0);
    p.Text("text", {0, 0}, 20, Color::White());
    p.Flush();
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
  }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(target.PixelAt(x, y).r, 0);
  Fonts::SetPath(FontWeight::Regular, saved);
}

TEST(NullRendererTest, CountsPrimitivesAndDrawsNothing) {
  NullRenderer null;
  {
    Painter p(null);
    p.FillRect({0, 0, 10, 10}, Color::Red());
    p.FillCircle({5, 5}, 3, Color::Red());
    p.Text("hello", {0, 0}, 12, Color::White());
  }
  // One per shape or string, however many triangles or glyphs a drawing renderer would need for
  // it.
  EXPECT_EQ(null.stats().drawCalls, 3);
  EXPECT_EQ(null.stats().triangles, 0);
  std::vector<uint8_t> pixels;
  int w, h;
  EXPECT_FALSE(null.ReadPixels(pixels, w, h));
}

}  // namespace
