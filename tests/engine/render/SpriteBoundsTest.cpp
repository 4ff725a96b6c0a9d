/*
 * Runs a table of sprites through a SpriteRenderer and compares its bounds() with hand-computed
 * world rectangles. Each case gets its own root object, so its local scale and rotation act
 * without a parent's.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Background pieces are laid edge to edge by their bounds, so bounds must follow the
// object's transform and the outline.
TEST(SpriteBoundsTest, BoundsFollowShapeTransformAndOutline) {
  struct Case {
    const char* name;
    Sprite sprite;
    Vec2 position, scale;
    float rotation, outline;
    Rect expected;
  };
  // A rect is its lowest corner plus a positive size, even when mirrored: width 6 at scale -2
  // gives 12 from x = -6. The outline adds its full width on each side: radius 1 + 0.5 reaches
  // -1.5. The offset box has its centre at 1 + 3 = 4, so its left edge is 3.
  const Case cases[] = {
      {"box", Sprite::Box({10, 2}), {5, 0}, {1, 1}, 0, 0, {0, -1, 10, 2}},
      {"scaled and mirrored", Sprite::Box({6, 2}), {0, 0}, {-2, 1}, 0, 0, {-6, -1, 12, 2}},
      {"quarter turn", Sprite::Box({4, 2}), {0, 0}, {1, 1}, 90, 0, {-1, -2, 2, 4}},
      {"outline widens", Sprite::Disc(1), {0, 0}, {1, 1}, 0, 0.5f, {-1.5f, -1.5f, 3, 3}},
      {"offset shape", Sprite::Box({2, 2}, {3, 0}), {1, 1}, {1, 1}, 0, 0, {3, 0, 2, 2}},
      {"polygon", Sprite::Poly({{0, 0}, {4, 0}, {0, 3}}), {0, 0}, {1, 1}, 0, 0, {0, 0, 4, 3}},
  };
  Scene scene;
  for (const Case& c : cases) {
    auto* go = scene.CreateGameObject(c.name);
    go->transform().SetPosition(c.position);
    go->transform().SetLocalScale(c.scale);
    go->transform().SetLocalRotation(c.rotation);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = c.sprite;
    s->outlineWidth = c.outline;
    Rect b = s->bounds();
    EXPECT_NEAR(b.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(b.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(b.width, c.expected.width, 1e-4f) << c.name;
    EXPECT_NEAR(b.height, c.expected.height, 1e-4f) << c.name;
  }
}

}  // namespace
