// The shipped campaign as a whole: the costume list and rewards of each side, the stage
// boxes and the roster. Each rule here is one a single file cannot break without another
// file noticing (a reward authored on the wrong stage, a kind no stage fields).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "game/campaign/SpawnerCard.h"
#include "game/campaign/StageData.h"
#include "game/menus/MenuCostumeManager.h"
#include "game/persistence/SaveData.h"
#include "game/stage/UIStageBoxData.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

const nlohmann::json& SaveDataFields() {
  static const nlohmann::json fields = [] {
    const engine::Template* t = engine::Assets::LoadTemplate("templates/persistence/SaveData.json");
    EXPECT_TRUE(t);
    for (const auto& c : t->json().at("components"))
      if (c.value("type", "") == "SaveData") return c;
    ADD_FAILURE() << "no SaveData component in templates/persistence/SaveData.json";
    return nlohmann::json::object();
  }();
  return fields;
}

std::vector<std::string> List(const char* field) {
  std::vector<std::string> out;
  for (const auto& v : SaveDataFields().value(field, nlohmann::json::array())) out.push_back(v.get<std::string>());
  return out;
}

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

struct Side {
  const char* name;
  const char* costumes;
  const char* lead;
  size_t firstStage;  // in stagesData
};
constexpr Side kSides[] = {{"hero", "heroCostume", "templates/fighters/DarerodIro.json", 0},
                           {"villain", "villainCostume", "templates/fighters/ReravarPrime.json", 12}};

TEST(CampaignContent, EachSideHasItsLeadInThreeLooksAndEachLaterLookIsAwardedByTheStageThatOpensIt) {
  const std::vector<std::string> stages = List("stagesData");
  ASSERT_EQ(stages.size(), 2u * SaveData::kStagesPerSide);
  for (const Side& side : kSides) {
    SCOPED_TRACE(side.name);
    const std::vector<std::string> costumes = List(side.costumes);
    ASSERT_EQ(costumes.size(), 3u);
    EXPECT_EQ(costumes[0], side.lead);
    for (size_t i = 1; i < costumes.size(); ++i) {
      SCOPED_TRACE(costumes[i]);
      const engine::Template* t = engine::Assets::LoadTemplate(costumes[i]);
      ASSERT_TRUE(t);
      // The lead underneath, dressed differently: its own colours and something worn on top.
      EXPECT_EQ(t->json().value("template", ""), side.lead);
      const auto& look = t->json()["override"]["ColorTintBasedOnCharacterSide"];
      EXPECT_FALSE(look["paletteSide"][0].empty());
      EXPECT_FALSE(look["accessorySide"][0].empty());
    }

    std::map<int, int> rewardedBy;  // costume -> stage number on the side
    for (int n = 1; n <= SaveData::kStagesPerSide; ++n) {
      const std::string& path = stages[side.firstStage + n - 1];
      SCOPED_TRACE(path);
      const StageData* stage = engine::Assets::Load<StageData>(path);
      ASSERT_TRUE(stage);
      const UIStageBoxData* box = engine::Assets::Load<UIStageBoxData>("templates/menu/boxes/" + Stem(path) + ".json");
      ASSERT_TRUE(box);
      EXPECT_EQ(box->stageData, stage);
      EXPECT_EQ(box->unlockedAtStage, n - 1);
      EXPECT_EQ(box->title, "STAGE " + std::to_string(n));
      EXPECT_FALSE(box->stageName.empty());
      // The box's emblem tells the stage's kind: an exit to reach, else a clock to beat.
      bool run = false, timed = false;
      for (const SectionData* s : stage->sections)
        for (const auto* list : {&s->winObjectives, &s->loseObjectives})
          for (const Objective& o : *list) {
            run |= o.condition == ObjectiveCondition::goToPosition;
            timed |= o.condition == ObjectiveCondition::time;
          }
      EXPECT_EQ(box->type, run ? UIStageType::run : timed ? UIStageType::clock : UIStageType::none);
      EXPECT_EQ(box->isCostumeUnlockable, stage->isCostumeReward);
      if (!stage->isCostumeReward) continue;
      const int reward = stage->rewardedCostumeIndex;
      ASSERT_GT(reward, 0);
      ASSERT_LT(reward, static_cast<int>(costumes.size()));
      // Clearing stage n unlocks n stages: the reward is the costume that count opens.
      EXPECT_TRUE(MenuCostumeManager::IsUnlocked(reward, n));
      EXPECT_FALSE(MenuCostumeManager::IsUnlocked(reward, n - 1));
      EXPECT_EQ(box->costumeName, stage->costumeRewardName);
      EXPECT_FALSE(stage->costumeRewardName.empty());
      EXPECT_EQ(rewardedBy.count(reward), 0u) << "costume " << reward << " awarded twice";
      rewardedBy[reward] = n;
    }
    EXPECT_EQ(rewardedBy.size(), costumes.size() - 1);
  }
}

// The side a kind fights for, from its template's unit.
std::string FactionOf(const engine::Template& t) {
  for (const auto& c : t.json().value("components", nlohmann::json::array()))
    if (c.value("type", "") == "UnitBase" || c.value("component", "") == "UnitBase") return c.value("unitFaction", "");
  return "";
}

TEST(CampaignContent, EveryKindFightsOnAStageOfTheSideItOpposes) {
  // Not campaign foes: the two leads are the players (their bosses are the finales), the
  // dummy is a training prop, the spirit is the villain lead's summon and the gremlin the
  // mutant's thrown parasite.
  const std::set<std::string> notFoes = {"DarerodIro", "ReravarPrime", "TrainingDummy", "ReravarSpirit", "MutantGremlin"};
  std::map<std::string, std::set<std::string>> foesOn;  // side -> kinds fielded against it
  const std::vector<std::string> stages = List("stagesData");
  for (size_t i = 0; i < stages.size(); ++i) {
    const std::string side = i < SaveData::kStagesPerSide ? "hero" : "villain";
    const StageData* stage = engine::Assets::Load<StageData>(stages[i]);
    ASSERT_TRUE(stage) << stages[i];
    for (const SectionData* s : stage->sections) {
      auto add = [&](const engine::Template* t) {
        if (t) foesOn[side].insert(Stem(t->path()));
      };
      for (const PresetUnit& u : s->presetUnits) add(u.unit);
      for (const SpecifiedUnitPreset& group : s->unitToDefeat)
        for (const PresetUnit& u : group.specifiedUnits) add(u.unit);
      if (s->spawnerCard)
        for (const UnitCard& c : s->spawnerCard->unitSpawnedCard)
          if (c.spawnChance > 0) add(c.unitPrefab);
    }
  }
  int kinds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::FullPath("templates/fighters"))) {
    const std::string kind = entry.path().stem().string();
    if (notFoes.count(kind)) continue;
    const engine::Template* t = engine::Assets::LoadTemplate("templates/fighters/" + kind + ".json");
    ASSERT_TRUE(t) << kind;
    const std::string faction = FactionOf(*t);
    if (faction.empty()) continue;  // a variant of another template, which carries the unit
    ++kinds;
    const std::string opposed = faction == "player" ? "villain" : "hero";
    EXPECT_TRUE(foesOn[opposed].count(kind)) << kind << " (" << faction << ") fights on no " << opposed << " stage";
  }
  EXPECT_GT(kinds, 0);
}

// What the unit a template builds is: the part it plays in a stage (a template may author
// it on its own unit or override it over a base, and only the built unit settles it) and
// whether it wears a stagger armour. Empty for a template without a unit.
struct BuiltUnit {
  UnitType type = UnitType::mob;
  bool armoured = false;
};
std::optional<BuiltUnit> Built(const engine::Template& t) {
  static std::map<std::string, std::optional<BuiltUnit>> seen;
  if (auto it = seen.find(t.path()); it != seen.end()) return it->second;
  kit::Arena arena;
  std::optional<BuiltUnit> built;
  if (const kit::Fighter f = arena.Spawn(t.path(), 0.0f); f && f.unit)
    built = BuiltUnit{f.unit->type, f.unit->unitData && f.unit->unitData->hasStaggerResistBar};
  return seen[t.path()] = built;
}
std::optional<UnitType> BuiltType(const engine::Template& t) {
  const std::optional<BuiltUnit> b = Built(t);
  return b ? std::optional<UnitType>(b->type) : std::nullopt;
}

// Every kind a section fields against the player: its presets, its units to defeat and the
// cards its waves draw.
std::vector<const engine::Template*> FoesOf(const SectionData& s) {
  std::vector<const engine::Template*> out;
  for (const PresetUnit& u : s.presetUnits) out.push_back(u.unit);
  for (const SpecifiedUnitPreset& group : s.unitToDefeat)
    for (const PresetUnit& u : group.specifiedUnits) out.push_back(u.unit);
  if (s.spawnerCard)
    for (const UnitCard& c : s.spawnerCard->unitSpawnedCard)
      if (c.spawnChance > 0) out.push_back(c.unitPrefab);
  return out;
}

TEST(CampaignContent, EachSideTeachesEveryWayToWinAndLoseAndBothWaysToCombineThem) {
  const std::vector<std::string> stages = List("stagesData");
  for (const Side& side : kSides) {
    std::set<ObjectiveCondition> win, lose;
    std::set<ObjectiveType> combined;  // list types of lists that hold more than one objective
    for (size_t n = 0; n < SaveData::kStagesPerSide; ++n) {
      const StageData* stage = engine::Assets::Load<StageData>(stages[side.firstStage + n]);
      ASSERT_TRUE(stage) << stages[side.firstStage + n];
      for (const SectionData* s : stage->sections) {
        for (const Objective& o : s->winObjectives) win.insert(o.condition);
        for (const Objective& o : s->loseObjectives) lose.insert(o.condition);
        if (s->winObjectives.size() > 1) combined.insert(s->winObjectiveType);
        if (s->loseObjectives.size() > 1) combined.insert(s->loseObjectiveType);
      }
    }
    for (ObjectiveCondition c : {ObjectiveCondition::time, ObjectiveCondition::unitCount, ObjectiveCondition::specificUnit,
                                 ObjectiveCondition::goToPosition})
      EXPECT_TRUE(win.count(c)) << side.name << ": no section is won by " << engine::EnumName(c);
    // A stage is lost to the clock, to fallen allies and to a fallen ward (never to a place).
    for (ObjectiveCondition c : {ObjectiveCondition::time, ObjectiveCondition::unitCount, ObjectiveCondition::specificUnit})
      EXPECT_TRUE(lose.count(c)) << side.name << ": no section is lost by " << engine::EnumName(c);
    EXPECT_TRUE(combined.count(ObjectiveType::and_)) << side.name;
    EXPECT_TRUE(combined.count(ObjectiveType::or_)) << side.name;
  }
}

// Whether `t` is a variant of the template at `base`, at any depth.
bool IsBasedOn(const engine::Template& t, const std::string& base) {
  const engine::Template* at = &t;
  for (int depth = 0; at && depth < engine::kMaxTemplateDepth; ++depth) {
    const std::string next = at->json().value("template", "");
    if (next == base) return true;
    at = next.empty() ? nullptr : engine::Assets::LoadTemplate(next);
  }
  return false;
}

TEST(CampaignContent, EachSideMeetsElitesMidwayAndEndsWithTheOpposingLead) {
  const std::vector<std::string> stages = List("stagesData");
  for (const Side& side : kSides) {
    size_t firstElite = 0;  // stage number, 0 while none
    for (size_t n = 1; n <= SaveData::kStagesPerSide && !firstElite; ++n) {
      const StageData* stage = engine::Assets::Load<StageData>(stages[side.firstStage + n - 1]);
      ASSERT_TRUE(stage);
      for (const SectionData* s : stage->sections)
        for (const engine::Template* t : FoesOf(*s))
          if (t && BuiltType(*t) == UnitType::elite) firstElite = n;
    }
    // The first third is mobs alone; the middle third brings the first elite.
    EXPECT_GT(firstElite, SaveData::kStagesPerSide / 3) << side.name;
    EXPECT_LE(firstElite, 2 * SaveData::kStagesPerSide / 3) << side.name;

    const Side& other = &side == &kSides[0] ? kSides[1] : kSides[0];
    const StageData* finale = engine::Assets::Load<StageData>(stages[side.firstStage + SaveData::kStagesPerSide - 1]);
    ASSERT_TRUE(finale && !finale->sections.empty());
    const SectionData& last = *finale->sections.back();
    bool asked = false;
    for (const Objective& o : last.winObjectives) asked |= o.condition == ObjectiveCondition::specificUnit;
    EXPECT_TRUE(asked) << side.name << ": the last section does not ask for its boss";
    ASSERT_FALSE(last.unitToDefeat.empty());
    bool lead = false;
    for (const PresetUnit& u : last.unitToDefeat[0].specifiedUnits)
      lead |= u.unit && IsBasedOn(*u.unit, other.lead);
    EXPECT_TRUE(lead) << side.name << ": the finale's unit to defeat is not the other side's lead";
  }
}

// The kinds a campaign puts up as its bosses and elites, with the part each is meant to play.
struct Part {
  const char* kind;
  UnitType type;
};
constexpr Part kParts[] = {
    {"BlackWhip", UnitType::bos},          {"FlyingSuperhero", UnitType::bos}, {"IncredibleVillain", UnitType::bos},
    {"Mutant", UnitType::bos},             {"SmashMonster", UnitType::bos},    {"Speedtron", UnitType::bos},
    {"SpiderCyborg", UnitType::bos},       {"SpidermechTank", UnitType::bos},  {"ThunderSpeedster", UnitType::bos},
    {"ViolentLightning", UnitType::bos},   {"DarerodIroBoss", UnitType::bos},  {"ReravarPrimeBoss", UnitType::bos},
    {"DarerodIroFinale", UnitType::bos},   {"ReravarPrimeFinale", UnitType::bos},
    {"AgentAmazon", UnitType::elite},      {"BanditBigBad", UnitType::elite},  {"Blademaster", UnitType::elite},
    {"DeadRope", UnitType::elite},         {"EnforcerElite", UnitType::elite}, {"Guardian", UnitType::elite},
    {"Marksman", UnitType::elite},         {"MehcaTron", UnitType::elite},     {"MercFiresword", UnitType::elite},
    {"NinjaShuriken", UnitType::elite},    {"Sentinel", UnitType::elite},      {"Sniper", UnitType::elite},
    {"ThugBest", UnitType::elite},
};

TEST(CampaignContent, BossesAndElitesAreBuiltAsWhatTheyAreMeantToBe) {
  // A boss built as a mob fights without its bar on the HUD and without the boss-fight line.
  for (const Part& p : kParts) {
    const engine::Template* t = engine::Assets::LoadTemplate(std::string("templates/fighters/") + p.kind + ".json");
    ASSERT_TRUE(t) << p.kind;
    EXPECT_EQ(BuiltType(*t), p.type) << p.kind;
  }
}

TEST(CampaignContent, AKindInStaggerArmourIsNeverFieldedAsAMob) {
  // Armour is what makes bosses and elites stand out from the crowd.
  const std::vector<std::string> stages = List("stagesData");
  for (const std::string& path : stages) {
    const StageData* stage = engine::Assets::Load<StageData>(path);
    ASSERT_TRUE(stage) << path;
    for (const SectionData* s : stage->sections)
      for (const engine::Template* t : FoesOf(*s)) {
        if (const std::optional<BuiltUnit> b = t ? Built(*t) : std::nullopt; b && b->armoured) {
          EXPECT_NE(b->type, UnitType::mob) << t->path() << " on " << path;
        }
      }
  }
}

}  // namespace
}  // namespace game
