#pragma once
// A row of city towers behind a street, built as its children when it wakes: towers of
// the authored heights (repeated along the row), a roof detail on some, and lit windows
// in a scattered pattern, so a row of forty buildings takes a few lines of content.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CitySkyline : public engine::Component {
 public:
  int count = 10;
  float startX = 0.0f;       // local x of the first tower's centre, world units
  float spacing = 2.0f;      // between tower centres
  float towerWidth = 1.5f;
  std::vector<float> heights{3.0f};  // repeated along the row
  engine::Color color = engine::Color::Hex(0x222c4b);
  int sortingOrder = -30;
  // A thin roof detail on every `roofEvery`-th tower (0: none), starting at `roofPhase`.
  int roofEvery = 0;
  int roofPhase = 0;
  engine::Vec2 roofSize{0.12f, 0.5f};
  float roofOffsetX = 0.25f;
  // Windows in `windowColumns` columns; a window is lit when
  // (tower*7 + row*3 + column*5) mod litEvery < litOf, which scatters them.
  int windowColumns = 0;
  engine::Vec2 windowSize{0.18f, 0.24f};
  engine::Vec2 windowStep{0.4f, 0.5f};
  engine::Vec2 windowFirst{-0.6f, 0.45f};  // first window's centre from the tower's bottom centre
  int litEvery = 5;
  int litOf = 2;
  engine::Color windowColor = engine::Color::Hex(0xffd27a, 0.5f);

  static void Describe(engine::Fields<CitySkyline>& f);
  void Awake() override;
};

}  // namespace game
