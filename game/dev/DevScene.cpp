/*
 * Sets up the character counter before the effect pool; a pool that cannot be instantiated costs a
 * warning, and the scene carries on without it.
 */
#include "game/dev/DevScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/units/CharacterCounter.h"

namespace game {

void AddBattleServices(engine::Scene& scene, const char* sceneName) {
  scene.CreateGameObject("Character Counter")->AddComponent<CharacterCounter>();
  if (!engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), scene))
    engine::Log::Warn("{}: no effect pool; hits show no sparks or numbers", sceneName);
}

}  // namespace game
