#include "game/skills/Skill_Mortar.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterSkill.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet_Mine.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Mortar::Describe(engine::Fields<Skill_Mortar>& f) {
  AnimationSkill::Describe(f);
  f.Field("bulletAmount", &Skill_Mortar::bulletAmount).Range(0, 16)
      .Field("bulletMine", &Skill_Mortar::bulletMine).Required()
      .Field("mineHit", &Skill_Mortar::mineHit)
      .Field("combatArea", &Skill_Mortar::combatArea);
}

void Skill_Mortar::Start() {
  AnimationSkill::Start();
  UnitBase* u = Unit();
  layermaskTarget = u && u->unitFaction == Faction::enemy ? engine::LayerMask::GetMask({"Player"})
                                                          : engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
}

void Skill_Mortar::Update() {
  AnimationSkill::Update();
  CharacterSkill* sk = skill.Get();
  if (!sk) return;
  engine::Collider2D* found = nullptr;
  if (sk->cdSkillAReady)
    if (HitBox* area = combatArea.Get())
      found = engine::Physics2D::OverlapCircle(scene(), FighterTransform()->position(), area->radius, layermaskTarget);
  if (found) targetLaunch = &found->gameObject();
  sk->requirementSkillAReady = found != nullptr;
}

void Skill_Mortar::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_Mortar::LaunchBullet() {
  // The foe may have gone between the start of the skill and its launch frame: no volley.
  engine::GameObject* target = targetLaunch.Get();
  EffectPooler* pool = EffectPooler::instance;
  if (!target || !pool || !bulletMine) return;
  CharacterCombat* combat = GetComponentInParent<CharacterCombat>();
  const engine::Vec2 from = combat && combat->atkPos ? combat->atkPos->position() : FighterTransform()->position();
  const engine::Vec2 at = target->transform().position();
  UnitBase* u = Unit();
  Hit hit = mineHit;
  hit.hitSource = Fighter();
  hit.intensity = std::fabs(mineHit.intensity) * FacingScale();
  bulletCounter = -1;
  for (int i = 0; i < bulletAmount; ++i) {
    engine::GameObject* g = pool->Generate(bulletMine->name(), from);
    Bullet_Mine* mine = g ? g->GetComponent<Bullet_Mine>() : nullptr;
    if (mine) {
      mine->side = u ? u->unitFaction : Faction::enemy;
      mine->hit = hit;
      if (CharacterSkill* sk = skill.Get()) mine->mineAutoExplodeTimeAmount = sk->baseCdSkillA;
      mine->Launch(engine::Vec2{at.x + kMineSpacing * static_cast<float>(bulletCounter), at.y});
    }
    ++bulletCounter;
  }
}

SIDEBRAWL_COMPONENT(Skill_Mortar);

}  // namespace game
