#include "game/menus/MenuPanel.h"

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuPanel);
SIDEBRAWL_METHOD(MenuPanel, Open);
SIDEBRAWL_METHOD(MenuPanel, Close);
SIDEBRAWL_METHOD(MenuPanel, Toggle);

}  // namespace game
