#pragma once
// The chase of a crawler on the ground: it scuttles straight at its target, whatever the
// height, with none of the brain's path finding (its path checkers still hop it over low
// walls and holes).
//
// Hook-up: on the fighter's root or a child of it (below AI_Basic), named by the brain's
// `chaseStateOverride` (or by SpiderCrawler_Mode's ground entry).
#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_Basic;

class AI_State_Chase_CrawlerOnGround : public AI_State {
 public:
  engine::Ref<AI_Basic> ai;  // found above at creation when not authored

  static void Describe(engine::Fields<AI_State_Chase_CrawlerOnGround>& f);
  void Awake() override;
  void Action() override;
};

}  // namespace game
