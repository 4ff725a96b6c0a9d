#include "game/hud/SetWorldPosBasedOnUiElement.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace game {

void SetWorldPosBasedOnUiElement::Start() {
  const engine::RectTransform* rt = rectRefrence.Get();
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!rt || !cam) return;
  const engine::Vec2 centre = rt->GetScreenRect().Center();  // reference pixels, y up
  transform().SetPosition(cam->ScreenToWorld(engine::UI::ToCameraScreen(centre)));
}

SIDEBRAWL_COMPONENT(SetWorldPosBasedOnUiElement);

}  // namespace game
