#pragma once
// A background layer that moves with the battle camera by its depth: each frame it is
// moved by the camera's travel since the last frame times (-distanceX, -distanceY), so
// a layer of distance -0.8 keeps 80 % pace with the camera and reads as far away, one of
// +0.3 runs against it as a near foreground. It waits until the camera has found the
// player's fighter (and snapped to it) and 0.1 s more, then follows exactly, whatever
// the frame rate.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Parallax : public engine::Component {
 public:
  engine::Ref<engine::Transform> cam;  // the camera rig when left empty
  engine::Vec2 previousCamPos;
  float distanceX = 0.0f;
  float distanceY = 0.0f;
  bool isParallaxReady = false;
  // When set, the layer stands where it was authored while the camera is at `startFrom`:
  // it catches up at once when it becomes ready, so a stage that starts far along the
  // street finds its city beside it.
  bool useStartFrom = false;
  engine::Vec2 startFrom;

  static constexpr float kReadyDelay = 0.1f;  // seconds after the camera found the player

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("cam", &Parallax::cam)
        .Field("distanceX", &Parallax::distanceX).Range(-100, 100)
        .Field("distanceY", &Parallax::distanceY).Range(-100, 100)
        .Field("useStartFrom", &Parallax::useStartFrom)
        .Field("startFrom", &Parallax::startFrom).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  void Start() override;
  void LateUpdate() override;
  // One step of following: the layer moves by the camera's travel since the last step.
  void Follow(engine::Vec2 cameraAt);

 private:
  void BecomeReady();
  bool listening_ = false;
};

}  // namespace game
