#pragma once
// Arrows at the screen's edge toward important units out of view. The unit registry adds
// and removes the targets, each with a kind that picks the arrow: "Enemy", "Defeat" (a
// boss or a unit to defeat) or "Protect" (an ally to protect).
//
// Hook-up: on an overlay canvas object (the arrows become its children).
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitHooks.h"

namespace engine {
class Camera2D;
class RectTransform;
}  // namespace engine

namespace game {

struct Indicator {
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> indicatorUI;
  engine::Ref<engine::RectTransform> rectTransform;
  int kind = 0;
  engine::Vec2 screen;  // where the target stood on screen when last placed, reference pixels
};

class OutScreenIndicator : public engine::Component, public UnitIndicators {
 public:
  engine::Ref<engine::Camera2D> activeCamera;  // the main camera when not authored
  std::vector<Indicator> targetIndicators;
  std::vector<const engine::Template*> indicatorPrefab;  // 0 "Enemy", 1 "Defeat", 2 "Protect"
  float checkTime = 0.1f;
  engine::Vec2 offset;  // canvas units added to the clamped place

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("activeCamera", &OutScreenIndicator::activeCamera)
        .Field("indicatorPrefab", &OutScreenIndicator::indicatorPrefab)
        .Field("checkTime", &OutScreenIndicator::checkTime).Range(0, engine::Limits::kDuration)
        .Field("offset", &OutScreenIndicator::offset).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  void Start() override;
  void LateUpdate() override;

  void AddTarget(engine::GameObject* targetObject, const std::string& targetType) override;
  void RemoveTarget(engine::GameObject* targetObject) override;

  static int KindOf(const std::string& targetType);
  static const char* KindName(int kind);
  // The screen rects arrows keep off (the HUD's bars, drawn over them; reference pixels,
  // y up), handed in by the HUD so the indicators need not know it; none when unset.
  static inline const std::vector<engine::Rect>& (*blockedRects)(const engine::Scene&) = nullptr;
  // Where an arrow of size `size` (reference pixels) stands for a target seen at `screen`
  // (reference pixels, y up) on a view of `view` size: clamped inside the edges.
  static engine::Vec2 Clamp(engine::Vec2 screen, engine::Vec2 size, engine::Vec2 view);
  // Moves `at` along the screen edge it sits on, a rectangle of `size` at a time toward
  // the middle of that edge, until it overlaps none of `taken` and none of `blocked` (the
  // HUD's bars, drawn over the arrows; all reference pixels).
  static engine::Vec2 Unstack(engine::Vec2 at, engine::Vec2 size, const std::vector<engine::Vec2>& taken,
                              engine::Vec2 view, const std::vector<engine::Rect>& blocked = {});

 private:
  void InstantiateIndicators(int kind);
  void Place(Indicator& ind, engine::Camera2D& cam);
  void Separate();
  void Aim(Indicator& ind);
  bool TargetVisible(const engine::Transform& target, engine::Camera2D& cam) const;
};

}  // namespace game
