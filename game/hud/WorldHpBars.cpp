/*
 * Gives registered fighters a health bar built from a template. Start subscribes to the registry's
 * events and then walks its current lists, so fighters that came earlier get one too; without a
 * registry it does nothing. Enemy buildings are not covered.
 */
#include "game/hud/WorldHpBars.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/hud/CharacterWorldHpBar.h"
#include "game/units/CharacterCounter.h"

namespace game {

void WorldHpBars::Start() {
  if (!charCounter) charCounter = CharacterCounter::instance ? CharacterCounter::instance
                                                             : scene().FindObjectOfType<CharacterCounter>();
  CharacterCounter* c = charCounter.Get();
  if (!c) return;
  auto attach = [this](engine::GameObject* g) { Attach(g); };
  if (includePlayer) Listen(c->OnPlayerRegistered, attach);
  Listen(c->OnAllyMobRegistered, attach);
  Listen(c->OnEnemyMobRegistered, attach);
  Listen(c->OnEnemyBosRegistered, attach);
  if (includePlayer && c->player) Attach(c->player.Get());
  for (auto* list : {&c->allyMob, &c->enemyMob, &c->enemyBos})
    for (auto& g : *list) Attach(g.Get());
}

void WorldHpBars::Attach(engine::GameObject* fighter) {
  // A fighter that already carries a bar is skipped, so registering again or being listed as well
  // adds no second one.
  if (!fighter || fighter->GetComponentInChildren<CharacterWorldHpBar>(true)) return;
  const engine::Template* t = engine::Assets::LoadTemplate(barTemplate);
  if (!t) {
    engine::Log::Error("WorldHpBars: no bar template \"{}\" (field barTemplate)", barTemplate);
    return;
  }
  // Created under the fighter, because the bar looks for its unit among its parents in Awake.
  engine::Instantiate(t, scene(), &fighter->transform());
}

SIDEBRAWL_COMPONENT(WorldHpBars);

}  // namespace game
