#include "game/ai/AI_State_Chase_CrawlerOnGround.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/ai/AI_Basic.h"

namespace game {

void AI_State_Chase_CrawlerOnGround::Describe(engine::Fields<AI_State_Chase_CrawlerOnGround>& f) {
  f.Field("ai", &AI_State_Chase_CrawlerOnGround::ai);
}

void AI_State_Chase_CrawlerOnGround::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
}

void AI_State_Chase_CrawlerOnGround::Action() {
  AI_Basic* brain = ai.Get();
  if (!brain) return;
  const engine::GameObject* t = brain->target.Get();
  if (!t) {
    brain->target.Reset();
    brain->currentState = AI_Basic::State::idle;
    return;
  }
  brain->Move(t->transform().position().x > brain->transform().position().x ? 1 : -1);
}

SIDEBRAWL_COMPONENT(AI_State_Chase_CrawlerOnGround);

}  // namespace game
