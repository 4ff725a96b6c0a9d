#include "game/stage/Level.h"

#include <cmath>

#include "engine/assets/ReadValue.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/battle/BattleState.h"
#include "game/stage/BoundaryRight.h"
#include "game/stage/ChunkData.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionPlacement.h"
#include "game/camera/CameraFollow.h"
#include "game/stage/StageCamera.h"
#include "game/stage/StageGenerator.h"
#include "game/units/CharacterCounter.h"

namespace game {

void Level::Describe(engine::Fields<Level>& f) { f.Field("escape", &Level::escape); }

void Level::Awake() {
  instance = this;
  StageProgress::current = this;
}

void Level::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (StageProgress::current == this) StageProgress::current = nullptr;
}

engine::GameObject* Level::Section(int i) const {
  // currentStage equals totalStage once the last section is cleared, and this check turns that
  // into null.
  if (i < 0 || i >= static_cast<int>(stages.size())) return nullptr;
  return stages[i].Get();
}

engine::GameObject* Level::CurrentStageObject() const { return Section(currentStage); }

void Level::Start() {
  startedAt_ = engine::Time::time();
  totalStage = static_cast<int>(stages.size());
  currentStage = 0;
  for (int i = 0; i < totalStage; ++i) {
    if (engine::GameObject* s = Section(i)) s->SetActive(i == 0);
    if (i < static_cast<int>(stageBoundaries.size()))
      if (engine::GameObject* b = stageBoundaries[i].Get()) b->SetActive(i == 0);
  }
  Invoke("PlaceFirstSection", kPlaceUnitsDelay, [this] {
    if (SectionPlacement* p = SectionPlacement::instance) p->InitializeUnit(0);
    Invoke("RegisterFirstSection", kTutorialDelay + kRegisterDelay, [this] {
      if (SectionPlacement* p = SectionPlacement::instance) p->StageRegister(0);
    });
  });
}

void Level::NextStageUnlock() {
  ++sectionsCleared;
  ++currentStage;
  if (currentStage >= totalStage) {
    if (wonAt < 0.0f) wonAt = static_cast<float>(engine::Time::time() - startedAt_);
    BattleState::EndStage(true);
    return;
  }
  const int cleared = currentStage - 1;
  if (cleared < static_cast<int>(nextStageTrigger.size()))
    if (engine::GameObject* t = nextStageTrigger[cleared].Get()) t->SetActive(true);
  if (cleared < static_cast<int>(stageExitDoor.size()))
    if (engine::GameObject* door = stageExitDoor[cleared].Get())
      if (auto* boundary = door->GetComponentInParent<BoundaryRight>(true)) boundary->OpenTheDoor();
}

void Level::NextStageTrigger() {
  // One walk per cleared section: a second contact, or a contact before the door opened, does nothing.
  if (movingStage_ || !isStageComplete || currentStage >= totalStage) return;
  engine::GameObject* next = Section(currentStage);
  if (!next) return;
  next->SetActive(true);
  BattleState::SetInTransition(true);
  CharacterCounter* counter = CharacterCounter::instance;
  walkFurthest_ = -kWideCameraLimit;
  walkHeldFor_ = 0.0f;
  if (engine::GameObject* player = counter ? counter->player.Get() : nullptr) {
    walkFurthest_ = player->transform().position().x;
    if (auto* hub = player->GetComponent<CharacterMainController>()) {
      hub->isSimulated = true;
      hub->ResetJoystick();
    }
  }
  if (StageCamera* cam = StageCamera::instance) {
    cam->minXLimit = -kWideCameraLimit;
    cam->maxXLimit = kWideCameraLimit;
  }
  if (CameraFollow* cam = CameraFollow::instance) {
    cam->minXLimit = -kWideCameraLimit;
    cam->maxXLimit = kWideCameraLimit;
  }
  if (SectionPlacement* p = SectionPlacement::instance) p->InitializeUnit(currentStage);
  movingStage_ = true;
  ++transitions;
  engine::Log::Info("Level: walking into section {}", currentStage);
}

// The walk's target is the start of the next section's first chunk. The position of the Level
// itself is the last resort.
float Level::ArrivalX() const {
  engine::GameObject* next = Section(currentStage);
  auto* section = next ? next->GetComponent<SectionBase>() : nullptr;
  if (section && section->platform && !section->platform->children().empty())
    if (auto* chunk = section->platform->children().front()->gameObject().GetComponent<ChunkData>())
      return chunk->StartWorld().x;
  // A section without chunks: the walk ends at its start point.
  if (StageGenerator* gen = StageGenerator::instance)
    if (currentStage < static_cast<int>(gen->sectionEndPoint.size())) return gen->sectionEndPoint[currentStage].x;
  return transform().position().x;
}

void Level::Update() {
  if (!movingStage_) return;
  CharacterCounter* counter = CharacterCounter::instance;
  engine::GameObject* player = counter ? counter->player.Get() : nullptr;
  if (!player) {
    FinishTransition();
    return;
  }
  auto* hub = player->GetComponent<CharacterMainController>();
  const float speed = hub && hub->move ? hub->move->moveSpeed : 5.0f;
  const engine::Vec2 p = player->transform().position();
  player->transform().SetPosition({p.x + speed * engine::Time::deltaTime(), p.y});
  // The walk faces the way it goes.
  const engine::Vec2 s = player->transform().localScale();
  player->transform().SetLocalScale({std::fabs(s.x), s.y});
  if (engine::Animator* anim = hub ? hub->animator() : nullptr) {
    anim->SetBool("IsMove", true);
    anim->SetFloat("xSpeed", std::fabs(speed));
  }
  const float x = player->transform().position().x;
  if (std::fabs(x - ArrivalX()) <= kArrivalDistance || x > ArrivalX()) {
    FinishTransition();
    return;
  }
  // The walk cannot climb: held back by a step or a wall on its way, it ends where it stands
  // and the player climbs on from there.
  if (x > walkFurthest_ + kWalkProgress) {
    walkFurthest_ = x;
    walkHeldFor_ = 0.0f;
  } else if ((walkHeldFor_ += engine::Time::deltaTime()) >= kWalkHeldLimit) {
    engine::Log::Info("Level: the walk into section {} is held at x {:.2f}; it ends there", currentStage, x);
    FinishTransition();
  }
}

void Level::FinishTransition() {
  if (engine::GameObject* previous = Section(currentStage - 1)) Destroy(previous);
  if (currentStage < static_cast<int>(stageBoundaries.size()))
    if (engine::GameObject* b = stageBoundaries[currentStage].Get()) b->SetActive(true);
  movingStage_ = false;
  isStageComplete = false;
  BattleState::SetInTransition(false);
  CharacterCounter* counter = CharacterCounter::instance;
  if (engine::GameObject* player = counter ? counter->player.Get() : nullptr)
    if (auto* hub = player->GetComponent<CharacterMainController>()) {
      hub->isSimulated = false;
      if (engine::Animator* anim = hub->animator()) anim->SetBool("IsMove", false);
    }
  if (SectionPlacement* p = SectionPlacement::instance) p->StageRegister(currentStage);
}

SIDEBRAWL_COMPONENT(Level);

}  // namespace game
