#include "game/stage/SectionPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/battle/BattleState.h"
#include "game/camera/CameraFollow.h"
#include "game/campaign/StageData.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/props/EffectPooler.h"
#include "game/stage/Level.h"
#include "game/stage/Level_Drop.h"
#include "game/stage/ObjectiveDisplay.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/stage/StageCamera.h"
#include "game/stage/StageGenerator.h"
#include "game/stage/UnitSide.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// Placed enemies face the player coming from the left.
void FaceLeft(GameObject& unit) {
  // The absolute value makes the result independent of the authored facing: x scales of 1.2 and
  // -1.2 both become -1.2.
  const Vec2 s = unit.transform().localScale();
  unit.transform().SetLocalScale({-std::fabs(s.x), s.y});
}

bool IsUnder(const GameObject& unit, const GameObject& root) {
  // The walk starts at the unit's own transform, so a root counts as being under itself.
  for (const engine::Transform* t = &unit.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Registry entries of units that are dead or belong to another section are dropped; the
// player's allies walking along and anything placed outside the sections stay counted.
void ForgetOtherSections(std::vector<engine::Ref<GameObject>>& list, const Level& level, int stage) {
  // During a walk the previous section still exists, so its living units are found by their root
  // and dropped here; the section being entered is skipped by the index test.
  std::erase_if(list, [&](const engine::Ref<GameObject>& r) {
    GameObject* g = r.Get();
    if (!g) return true;
    const UnitBase* u = g->GetComponent<UnitBase>();
    if (!u || !u->isAlive) return true;
    for (int i = 0; i < static_cast<int>(level.stages.size()); ++i)
      if (i != stage)
        if (GameObject* other = level.Section(i); other && IsUnder(*g, *other)) return true;
    return false;
  });
}

}  // namespace

void SectionPlacement::Describe(engine::Fields<SectionPlacement>& f) {
  f.Field("fxSpawn", &SectionPlacement::fxSpawn).Field("stageGenerator", &SectionPlacement::stageGenerator);
}

void SectionPlacement::Awake() { instance = this; }

void SectionPlacement::OnDestroy() {
  if (instance == this) instance = nullptr;
}

StageGenerator* SectionPlacement::Generator() const {
  if (StageGenerator* g = stageGenerator.Get()) return g;
  return StageGenerator::instance;
}

// An index outside either limit list changes nothing, so the cameras and the chasm keep their
// previous values.
void SectionPlacement::InitializeCamLimit(int stage) {
  Level* level = Level::instance;
  if (!level || stage < 0 || stage >= static_cast<int>(level->stagesCamPosXLimit.size()) ||
      stage >= static_cast<int>(level->stagesCamPosYLimit.size()))
    return;
  const Vec2 x = level->stagesCamPosXLimit[stage];
  const Vec2 y = level->stagesCamPosYLimit[stage];
  if (StageCamera* cam = StageCamera::instance) {
    cam->minXLimit = x.x;
    cam->maxXLimit = x.y;
    cam->minYLimit = y.x;
    cam->maxYLimit = y.y;
  }
  if (CameraFollow* cam = CameraFollow::instance) {
    cam->minXLimit = x.x;
    cam->maxXLimit = x.y;
    cam->minYLimit = y.x;
    cam->maxYLimit = y.y;
  }
  // y.x is the lowest camera height: a floor of 2 puts the chasm at 2 - 7 = -5.
  if (Level_Drop* drop = Level_Drop::instance) drop->SetPosY(y.x - kChasmBelowCamera);
}

void SectionPlacement::InitializeUnit(int stage) {
  StageGenerator* gen = Generator();
  Level* level = Level::instance;
  if (!gen || !level || !gen->stageData) return;
  GameObject* root = level->Section(stage);
  auto* section = root ? root->GetComponent<SectionBase>() : nullptr;
  if (!section || !section->data || stage >= static_cast<int>(gen->sectionEndPoint.size())) return;
  const SectionData& data = *section->data;
  const Vec2 start = gen->sectionEndPoint[stage];
  engine::Scene& sc = scene();

  if (stage == 0) InitializeCamLimit(0);
  if (CharacterCounter* counter = CharacterCounter::instance) {
    ForgetOtherSections(counter->allyMob, *level, stage);
    ForgetOtherSections(counter->enemyMob, *level, stage);
  }
  specifiedUnitStartCountWIN = 0;
  specifiedUnitStartCountLOSE = 0;
  specifiedUnitToDefeat.clear();
  specifiedUnitToProtect.clear();

  engine::Transform* presetAnchor = section->presetUnit.Get();
  for (const PresetUnit& p : data.presetUnits) {
    GameObject* g = engine::Instantiate(p.unit, sc, start + p.position, presetAnchor);
    if (!g) continue;
    AimAsEnemy(*g);
    FaceLeft(*g);
  }
  for (size_t n = 0; n < data.presetAllies.size(); ++n)
    StartCoroutine(PlaceAlly(data.presetAllies[n].unit, start + data.presetAllies[n].position, presetAnchor,
                             kAllyFirstDelay + kAllyStep * static_cast<float>(n)));

  auto placeGroup = [&](const std::vector<SpecifiedUnitPreset>& groups, engine::Transform* anchor, bool win) {
    if (groups.empty() || !anchor) return;
    auto* container = anchor->gameObject().GetComponent<SpecifiedUnit>();
    for (const PresetUnit& p : groups.front().specifiedUnits) {
      GameObject* g = engine::Instantiate(p.unit, sc, start + p.position, anchor);
      if (!g) continue;
      if (container) container->AddUnit(g, win);
      if (g->GetComponent<CharacterMainController>()) {
        if (win) AimAsEnemy(*g);
        else AimAsAlly(*g);
        if (win) FaceLeft(*g);
      }
      (win ? specifiedUnitToDefeat : specifiedUnitToProtect).push_back(g);
    }
  };
  for (const Objective& o : data.winObjectives)
    if (o.condition == ObjectiveCondition::specificUnit) placeGroup(data.unitToDefeat, section->specifiedUnitDefeat.Get(), true);
  for (const Objective& o : data.winObjectives)
    if (o.condition == ObjectiveCondition::goToPosition && level->escape)
      engine::Instantiate(level->escape, sc, start + o.goToPosition);
  for (const Objective& o : data.loseObjectives)
    if (o.condition == ObjectiveCondition::specificUnit) placeGroup(data.unitToProtect, section->specifiedUnitProtect.Get(), false);
}

engine::Routine SectionPlacement::PlaceAlly(const engine::Template* unit, Vec2 at, engine::Transform* parentHint,
                                            float delay) {
  engine::Ref<engine::Transform> parent = parentHint;
  co_await engine::WaitForSecondsRealtime{delay};
  // The section may have gone while the ally waited.
  if (parentHint && !parent) co_return;
  GameObject* g = engine::Instantiate(unit, scene(), at, parent.Get());
  if (!g) co_return;
  if (fxSpawn && EffectPooler::instance) EffectPooler::instance->Generate(fxSpawn->name(), at - Vec2{0.0f, kAllyFxDrop});
  AimAsAlly(*g);
}

void SectionPlacement::StageRegister(int stage) {
  if (stage > 0) InitializeCamLimit(stage);
  ++sectionsRegistered;
  OnStageRegistered.Invoke(stage);
  if (ObjectiveDisplay* display = ObjectiveDisplay::instance) {
    display->StageRegister(stage);
    return;
  }
  if (!BattleState::game) return;
  BattleState::SetReady(false);
  Invoke("IntroDone", kIntroReadyDelay, [] { BattleState::SetReady(true); });}

void SectionPlacement::StageComplete() {
  if (ObjectiveDisplay* display = ObjectiveDisplay::instance) display->StageComplete();
}

void SectionPlacement::UpdateObjectivesProgress() {
  if (ObjectiveDisplay* display = ObjectiveDisplay::instance) display->UpdateObjectivesProgress();
}

SIDEBRAWL_COMPONENT(SectionPlacement);

}  // namespace game
