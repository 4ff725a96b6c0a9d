#pragma once
// The chase of a crawler clinging to a wall: none. It keeps to its wall and shoots from
// there; its idle wander (AI_State_Idle_CrawlerOnWall) moves it up and down.
#include "engine/assets/Fields.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_State_Chase_CrawlerOnWall : public AI_State {
 public:
  static void Describe(engine::Fields<AI_State_Chase_CrawlerOnWall>&) {}
  void Action() override {}
};

}  // namespace game
