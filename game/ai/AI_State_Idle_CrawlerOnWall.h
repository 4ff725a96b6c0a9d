#pragma once
// The wall spider's idle. On the ground it gives the brain's usual idle back (movement
// animation from the body, horizontal walking, the chase area restored). On a wall it
// does not chase (chase area 0) and wanders: it picks up or down by which of its two
// wall probes touch the wall (at random when both do), crawls that way for up to
// `wonderingTime` s or until the probe ahead leaves the wall, then pauses a step, gets
// its detection areas back and picks again.
//
// Hook-up: on the fighter's root or a child of it (below AI_Basic and SpiderCrawler_Mode),
// named by the brain's `idleStateOverride`; `upperWallCheck` and `lowerWallCheck` are square
// hit boxes above and below the spider on its wall side.
#include "engine/assets/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace game {

class AnimationTakeEvent;
class CharacterMainController;
class HitBox;
class SpiderCrawler_Mode;

class AI_State_Idle_CrawlerOnWall : public AI_State {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<SpiderCrawler_Mode> spiderMode;
  engine::Ref<AnimationTakeEvent> animTakeEvent;
  engine::Ref<HitBox> upperWallCheck;
  engine::Ref<HitBox> lowerWallCheck;
  engine::LayerMask wallLayer;
  float wonderingTime = 3.0f;  // s of one wander
  float currentWonderingTime = 0.0f;
  bool flagGetDir = false;
  int moveIndex = 0;  // 0 none, 1 up, 2 down

  static void Describe(engine::Fields<AI_State_Idle_CrawlerOnWall>& f);
  void Awake() override;
  void Start() override;
  void Action() override;

  // Whether the probe's box touches `wallLayer`.
  bool Probe(const HitBox* box) const;

 private:
  void Wander();
};

}  // namespace game
