/*
 * Feeds the object's own position back through ControlsArea::Clear, so nothing here lowers it
 * again afterwards.
 */
#include "game/hud/KeepClearOfControls.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hud/ControlsArea.h"

namespace game {

void KeepClearOfControls::LateUpdate() {
  transform().SetPosition(ControlsArea::Clear(scene(), transform().position(), halfSize));
}

SIDEBRAWL_COMPONENT(KeepClearOfControls);

}  // namespace game
