#include "game/dev/CitySkyline.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

void Box(engine::GameObject* g, engine::Vec2 size, engine::Color color, int order) {
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Box(size);
  sr->color = color;
  sr->sortingLayerName = "Background";
  sr->sortingOrder = order;
}

}  // namespace

void CitySkyline::Describe(engine::Fields<CitySkyline>& f) {
  f.Field("count", &CitySkyline::count).Range(0, 100)
      .Field("startX", &CitySkyline::startX).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("spacing", &CitySkyline::spacing).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("towerWidth", &CitySkyline::towerWidth).Range(0, engine::Limits::kDistance)
      .Field("heights", &CitySkyline::heights).Range(0, 30)
      .Field("color", &CitySkyline::color)
      .Field("sortingOrder", &CitySkyline::sortingOrder).Range(-engine::Limits::kCount, engine::Limits::kCount)
      .Field("roofEvery", &CitySkyline::roofEvery).Range(0, 100)
      .Field("roofPhase", &CitySkyline::roofPhase).Range(0, 100)
      .Field("roofSize", &CitySkyline::roofSize).Range(0, engine::Limits::kDistance)
      .Field("roofOffsetX", &CitySkyline::roofOffsetX).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("windowColumns", &CitySkyline::windowColumns).Range(0, 16)
      .Field("windowSize", &CitySkyline::windowSize).Range(0, engine::Limits::kDistance)
      .Field("windowStep", &CitySkyline::windowStep).Range(0.1, 10)
      .Field("windowFirst", &CitySkyline::windowFirst).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("litEvery", &CitySkyline::litEvery).Range(0, 100)
      .Field("litOf", &CitySkyline::litOf).Range(0, 100)
      .Field("windowColor", &CitySkyline::windowColor);
}

void CitySkyline::Awake() {
  if (heights.empty() || count <= 0) return;
  engine::Scene& s = scene();
  for (int i = 0; i < count; ++i) {
    const float h = heights[static_cast<size_t>(i) % heights.size()];
    engine::GameObject* tower = s.CreateGameObject("Tower", &transform());
    // Half the height lifts the centre so that the tower's foot rests on local y 0, whatever its
    // height.
    tower->transform().SetLocalPosition({startX + i * spacing, h * 0.5f});
    Box(tower, {towerWidth, h}, color, sortingOrder);
    // A roof detail on some, so the skyline is not all flat tops.
    if (roofEvery > 0 && i % roofEvery == roofPhase) {
      // With roofEvery 3 and roofPhase 1, towers 1, 4 and 7 get a roof. A phase equal to or above
      // roofEvery matches no tower.
      engine::GameObject* roof = s.CreateGameObject("Roof", &tower->transform());
      roof->transform().SetLocalPosition({roofOffsetX, h * 0.5f + roofSize.y * 0.5f});
      Box(roof, roofSize, color, sortingOrder);
    }
    if (windowColumns <= 0 || litEvery <= 0 || windowStep.y <= 0.0f) continue;
    // One row is held back to keep the top clear: height 3 with step 0.5 gives 6 - 1 = 5 rows. A
    // tower lower than two steps gets none.
    const int rows = static_cast<int>(h / windowStep.y) - 1;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < windowColumns; ++col) {
        // With litEvery 5 and litOf 2, tower 1 has row 1, column 0 lit (10 mod 5 = 0) and row 2,
        // column 0 dark (13 mod 5 = 3).
        if ((i * 7 + row * 3 + col * 5) % litEvery >= litOf) continue;
        engine::GameObject* w = s.CreateGameObject("Window", &tower->transform());
        w->transform().SetLocalPosition(
            {windowFirst.x + col * windowStep.x, -h * 0.5f + windowFirst.y + row * windowStep.y});
        Box(w, windowSize, windowColor, sortingOrder + 1);
      }
  }
}

SIDEBRAWL_COMPONENT(CitySkyline);

}  // namespace game
