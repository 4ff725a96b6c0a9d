#include "game/ai/AI_State_Chase_CrawlerOnWall.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(AI_State_Chase_CrawlerOnWall);

}  // namespace game
