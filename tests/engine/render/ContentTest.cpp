/*
 * Builds game objects from inline JSON with InstantiateJson and checks what their render
 * components hold afterwards. The first test gives valid values and compares the resulting fields;
 * the second gives wrong ones and still expects an object, with the problems gathered in the
 * LoadContext. The name passed to the context must turn up in those errors, so that an author can
 * find the source.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {

TEST(RenderContentTest, ComponentsReadTheirAuthoredFields) {
  Time::Reset();
  Scene scene;
  LoadContext ctx("inline");
  nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Fighter",
    "components": [
      {"type": "SpriteRenderer", "color": "#FF8000", "flipX": true, "sortingLayerName": "Effects", "sortingOrder": 4,
       "outlineWidth": 0.05,
       "sprite": {"shape": "Polygon", "points": [[0, 0], [1, 0], [0, 1]],
                  "details": [{"shape": "Circle", "radius": 0.1, "offset": [0.2, 0.2], "color": [0, 0, 0]}]}},
      {"type": "ParticleSystem", "bursts": [{"time": 0.1, "count": 7}], "particleShape": "Spark",
       "simulationSpace": "Local", "lifetime": [0.2, 0.4]},
      {"type": "TextLabel", "text": "123", "alignment": "Right", "fontSize": 0.8},
      {"type": "Camera2D", "orthographicSize": 7.5, "backgroundColor": "#102030"}
    ]})");
  GameObject* g = InstantiateJson(node, scene, nullptr, ctx);
  // errors().front() is evaluated only when the assertion fails, so an empty list after a good
  // load is not touched.
  ASSERT_TRUE(ctx.ok()) << ctx.errors().front();
  auto* s = g->GetComponent<SpriteRenderer>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->color, Color::Hex(0xFF8000));
  EXPECT_TRUE(s->flipX);
  EXPECT_EQ(s->sortingLayerName, "Effects");
  EXPECT_EQ(s->sortingOrder, 4);
  EXPECT_EQ(s->sprite.shape, SpriteShape::Polygon);
  ASSERT_EQ(s->sprite.points.size(), 3u);
  ASSERT_EQ(s->sprite.details.size(), 1u);
  EXPECT_EQ(s->sprite.details[0].offset, (Vec2{0.2f, 0.2f}));
  auto* ps = g->GetComponent<ParticleSystem>();
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].count, 7);
  EXPECT_EQ(ps->particleShape, ParticleShape::Spark);
  EXPECT_EQ(ps->simulationSpace, SimulationSpace::Local);
  EXPECT_EQ(g->GetComponent<TextLabel>()->alignment, TextAlign::Right);
  EXPECT_FLOAT_EQ(g->GetComponent<Camera2D>()->orthographicSize, 7.5f);
}

TEST(RenderContentTest, BadFieldsNameTheFieldAndKeepDefaults) {
  Scene scene;
  LoadContext ctx("templates/broken.json");
  LogCapture quiet;
  // Two mistakes in one component: a shape name that is not accepted and a string where a number
  // belongs. Both must be reported, so the first may not end the reading of the other fields.
  nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Broken",
    "components": [{"type": "SpriteRenderer", "sprite": {"shape": "Hexagon"}, "sortingOrder": "front"}]})");
  GameObject* g = InstantiateJson(node, scene, nullptr, ctx);
  ASSERT_NE(g, nullptr);
  std::string all;
  // Joined into one string so that the checks depend neither on the order of the errors nor on how
  // many there are.
  for (auto& e : ctx.errors()) all += e + "\n";
  EXPECT_NE(all.find("broken.json"), std::string::npos) << all;
  EXPECT_NE(all.find("shape"), std::string::npos) << all;
  EXPECT_NE(all.find("sortingOrder"), std::string::npos) << all;
  auto* s = g->GetComponent<SpriteRenderer>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sprite.shape, SpriteShape::Rect);
  EXPECT_EQ(s->sortingOrder, 0);
}

}  // namespace
