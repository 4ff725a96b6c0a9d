#include "game/skills/AutoRotateObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace game {

void AutoRotateObject::Describe(engine::Fields<AutoRotateObject>& f) {
  f.Field("isCounterClockwise", &AutoRotateObject::isCounterClockwise)
      .Field("rotateSpeed", &AutoRotateObject::rotateSpeed).Range(-100000.0f, 100000.0f);
}

void AutoRotateObject::Update() {
  const float step = rotateSpeed * engine::Time::deltaTime();
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() + (isCounterClockwise ? step : -step));
}

SIDEBRAWL_COMPONENT(AutoRotateObject);

}  // namespace game
