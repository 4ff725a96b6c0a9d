#include "game/stage/background/Chasm_Generator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"

namespace game {

void Chasm_Generator::Start() {
  if (!chasm) return;
  for (int i = 0; i < chasmAmount; ++i) {
    pos.x += step;
    Lay(chasm, pos);
  }
}

SIDEBRAWL_COMPONENT(Chasm_Generator);

}  // namespace game
