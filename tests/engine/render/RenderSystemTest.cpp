#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <filesystem>

#include "engine/core/AppLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Viewport.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

#include <limits>
#include "tests/kit/TempDir.h"

using namespace engine;

namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    Graphics::Stop();
    Viewport::SetWindowSize(1280, 720);
  }

  Scene scene{"Render"};
  Camera2D* camera = nullptr;

  void AddCamera(Color background = Color::Hex(0x203040)) {
    auto* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera2D>();
    camera->orthographicSize = 5;
    camera->backgroundColor = background;
    // The result is dropped: the call is made so that the scene has a RenderSystem before frames
    // are stepped.
    scene.System<RenderSystem>();
  }
  SpriteRenderer* AddSprite(const char* name, Vec2 at, Color color, std::string layer = "Default", int order = 0,
                            Transform* parent = nullptr) {
    auto* go = scene.CreateGameObject(name, parent);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<SpriteRenderer>();
    // Centred on the object, so it reaches one unit to each side. The pixel and visibility checks
    // below count on that.
    s->sprite = Sprite::Box({2, 2});
    s->color = color;
    s->sortingLayerName = std::move(layer);
    s->sortingOrder = order;
    return s;
  }
  // Names in drawing order, back to front, as of the last frame drawn. The list holds pointers to
  // renderers, so it must be read while those still exist.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    for (auto* r : scene.System<RenderSystem>().lastDrawn()) out.push_back(r->gameObject().name());
    return out;
  }
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenCreation) {
  Graphics::Use(std::make_unique<NullRenderer>());
  AddCamera();
  AddSprite("fx", {}, Color::White(), "Effects", -5);
  AddSprite("front", {}, Color::White(), "Default", 3);
  AddSprite("back", {}, Color::White(), "Background", 10);
  AddSprite("first", {}, Color::White(), "Default", 0);
  AddSprite("second", {}, Color::White(), "Default", 0);
  AddSprite("unknown layer", {}, Color::White(), "NoSuchLayer", 1);
  scene.StepFrames(1);
  // The layer outweighs the order: 10 in Background still comes first and -5 in Effects last. An
  // unknown layer sorts as Default, where its order 1 falls between the two zeros and the 3. Equal
  // orders keep the order of creation.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back", "first", "second", "unknown layer", "front", "fx"}));
}

TEST_F(RenderSystemTest, SortingGroupKeepsItsPartsTogether) {
  Graphics::Use(std::make_unique<NullRenderer>());
  AddCamera();
  auto makeFighter = [&](const char* name, int groupOrder) {
    auto* root = scene.CreateGameObject(name);
    root->AddComponent<SortingGroup>()->sortingOrder = groupOrder;
    AddSprite((std::string(name) + " arm").c_str(), {}, Color::White(), "Default", 5, &root->transform());
    AddSprite((std::string(name) + " body").c_str(), {}, Color::White(), "Default", 1, &root->transform());
  };
  // Without groups the parts would mix: both bodies (1), then "loose" (3), then both arms (5).
  // With them the group's order places the fighter as a whole, and the parts' own orders count
  // only inside it.
  makeFighter("A", 2);
  makeFighter("B", 1);
  AddSprite("loose", {}, Color::White(), "Default", 3);
  scene.StepFrames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B body", "B arm", "A body", "A arm", "loose"}));
}

TEST_F(RenderSystemTest, SkipsInactiveDisabledAndOffscreenRenderers) {
  Graphics::Use(std::make_unique<NullRenderer>());
  AddCamera();
  AddSprite("shown", {}, Color::White());
  AddSprite("inactive", {}, Color::White())->gameObject().SetActive(false);
  AddSprite("disabled", {}, Color::White())->SetEnabled(false);
  SpriteRenderer* far = AddSprite("far away", {100, 0}, Color::White());
  scene.StepFrames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown"}));
  EXPECT_FALSE(far->isVisible());
  far->transform().SetPosition({8, 0});  // just inside the 16:9 view of half width 8.9
  // Visibility is settled while a frame is drawn, so the move shows only after another step. The
  // box now spans x 7 to 9 while the view ends at 8.89, so a part outside does not hide it.
  scene.StepFrames(1);
  EXPECT_TRUE(far->isVisible());
}

TEST_F(RenderSystemTest, NullRendererCountsButKeepsNoPixels) {
  Graphics::Use(std::make_unique<NullRenderer>());
  AddCamera();
  for (int i = 0; i < 4; ++i) AddSprite("s", {float(i), 0}, Color::White())->outlineWidth = 0.1f;
  // The cast holds because a NullRenderer was installed just above; Graphics owns it, so the
  // reference lasts until TearDown.
  auto& null = static_cast<NullRenderer&>(*Graphics::renderer());
  scene.StepFrames(1);
  // Each sprite and its outline (the background is the clear itself).
  EXPECT_EQ(null.stats().drawCalls, 4 * 2);
  EXPECT_EQ(null.stats().triangles, 0);
  EXPECT_FALSE(Graphics::SaveScreenshot((std::filesystem::temp_directory_path() / "null.png").string()));
}

// Headless frames are drawn by nobody; the one a screenshot keeps is drawn when asked for.
TEST_F(RenderSystemTest, HeadlessRunDrawsOnlyTheScreenshotFrame) {
  SceneManager::RegisterScene("Headless draw", [](Scene& s) {
    auto* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera2D>();
    c->orthographicSize = 5;
    c->backgroundColor = Color::Hex(0x203040);
    auto* sprite = s.CreateGameObject("red")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Box({2, 2});
    sprite->color = Color::Red();
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Headless draw"));
  Graphics::Start(nullptr, true);
  auto& sw = static_cast<SoftwareRenderer&>(*Graphics::renderer());
  for (int i = 0; i < 3; ++i) {
    AppLoop::beforeFrame().Invoke(1.0f / 60.0f);
    SceneManager::Step(1.0f / 60.0f);
    AppLoop::afterFrame().Invoke();
  }
  EXPECT_EQ(sw.stats().primitives, 0);
  EXPECT_TRUE(SceneManager::activeScene()->System<RenderSystem>().lastDrawn().empty());

  auto path = (game::kit::OwnTempDir("headless_draw") += ".png").string();
  ASSERT_TRUE(Graphics::SaveScreenshot(path));
  EXPECT_GT(sw.stats().primitives, 0);
  Color centre = sw.PixelAt(640, 360);
  EXPECT_NEAR(centre.r, 1.0f, 0.01f);
  EXPECT_NEAR(centre.g, 0.0f, 0.01f);
  std::filesystem::remove(path);
  SceneManager::Shutdown();
}

// The whole path a headless --screenshot takes: software renderer, scene frame, PNG file.
TEST_F(RenderSystemTest, HeadlessScreenshotHasTheExpectedPixels) {
  Graphics::Use(std::make_unique<SoftwareRenderer>(640, 480));  // 4:3, so bars above and below
  AddCamera(Color::Hex(0x203040));
  AddSprite("red", {0, 0}, Color::Red(), "Default", 0);
  SpriteRenderer* blue = AddSprite("blue", {1.5f, 0}, Color(0, 0, 1, 1), "Default", 1);  // covers red's right part
  blue->flipX = true;
  scene.StepFrames(1);

  auto path = (game::kit::OwnTempDir("render_test") += ".png").string();
  ASSERT_TRUE(Graphics::SaveScreenshot(path));
  int w, h, n;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  auto at = [&](Vec2 world) {
    Vec2 px = camera->WorldToWindow().Apply(world);
    const unsigned char* p = png + (int(px.y) * w + int(px.x)) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  using P = std::array<int, 3>;
  EXPECT_EQ(at({-0.5f, 0.5f}), (P{255, 0, 0}));   // red alone
  EXPECT_EQ(at({0.8f, -0.5f}), (P{0, 0, 255}));   // blue on top where they overlap
  EXPECT_EQ(at({-4, 3}), (P{0x20, 0x30, 0x40}));  // the camera's background
  const unsigned char* bar = png + (5 * w + 320) * 3;  // inside the top bar (area starts at y = 60)
  EXPECT_EQ((P{bar[0], bar[1], bar[2]}), (P{0, 0, 0}));
  stbi_image_free(png);
  std::filesystem::remove(path);
}

TEST_F(RenderSystemTest, SceneWithoutCameraStillClearsToTheBackdrop) {
  Graphics::Use(std::make_unique<SoftwareRenderer>(320, 180));
  scene.CreateGameObject("Placeholder");
  // AddCamera is not used here, so the system has to be asked for directly.
  scene.System<RenderSystem>();
  scene.StepFrames(1);
  auto& sw = static_cast<SoftwareRenderer&>(*Graphics::renderer());
  // One row in from each edge, where the gradient has already moved slightly off its end colours;
  // the tolerance of 0.02, about 5 steps of 255, covers that.
  Color top = sw.PixelAt(160, 1), bottom = sw.PixelAt(160, 178);
  EXPECT_NEAR(top.b, RenderSystem::kPlaceholderTop.b, 0.02f);
  EXPECT_NEAR(bottom.b, RenderSystem::kPlaceholderBottom.b, 0.02f);
}

}  // namespace

namespace {

// Authored numbers can be anything; drawing them must never crash or hang.
TEST_F(RenderSystemTest, HostileValuesDrawWithoutHarm) {
  Graphics::Use(std::make_unique<SoftwareRenderer>(320, 180));
  AddCamera();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Polygons with too few or coinciding points have no area to fill, and in the last one the edges
  // cross at (1, 1). The others give radii and sizes that are NaN, negative, zero, infinite or far
  // larger than the view.
  std::vector<Sprite> sprites = {Sprite::Poly({}), Sprite::Poly({{0, 0}, {1, 1}}), Sprite::Poly({{0, 0}, {0, 0}, {0, 0}}),
                                 Sprite::Disc(nan), Sprite::Disc(-1), Sprite::Disc(1e9f), Sprite::Box({inf, 1}),
                                 Sprite::Rounded({-2, 3}, 5), Sprite::Capsule({0, 0}),
                                 Sprite::Poly({{0, 0}, {2, 2}, {2, 0}, {0, 2}})};  // self-intersecting
  Sprite ring = Sprite::Disc(1);
  ring.shape = SpriteShape::Ring;
  ring.innerRadius = 2;  // inside out
  sprites.push_back(ring);
  for (const Sprite& s : sprites) {
    SpriteRenderer* r = AddSprite("bad", {}, Color::White());
    r->sprite = s;
    r->outlineWidth = 0.1f;
  }
  // Ordered comparisons with NaN are all false, so a bounds check may go either way depending on
  // how it is written. The 1e30 below is too large for an integer pixel coordinate.
  AddSprite("nan position", {nan, nan}, Color::White());
  AddSprite("far", {1e30f, -1e30f}, Color::White());
  auto* label = scene.CreateGameObject("label")->AddComponent<TextLabel>();
  // 0xFF and 0xFE never occur in UTF-8, and 0xE2 0x82 are the first two bytes of a three-byte
  // character cut off by the end of the string. A decoder that went by the lead byte alone would
  // read past that end.
  label->text = "\xff\xfe broken \xe2\x82";  // malformed UTF-8
  auto* go = scene.CreateGameObject("particles");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->maxParticles = -5;
  // A looping cycle of zero length would never finish if cycles were counted off one by one. At
  // 1e6 a second a frame asks for over 16000 particles, while the pool size and both lifetimes are
  // negative, so the count must stay at 0.
  ps->duration = 0;
  ps->looping = true;
  ps->emissionRate = 1e6f;
  ps->lifetime = {-1, -2};
  // Activated only now, so that the emitter starts with these values and not with its defaults.
  go->SetActive(true);
  scene.StepFrames(3);
  EXPECT_EQ(ps->particleCount(), 0);
  SUCCEED();
}

}  // namespace
