// Choosing a free-mode mission: the drawn sections and the difficulty's card go into
// run-time copies, so the sections and cards that several missions share keep their
// authored values however many missions are played.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "game/campaign/SpawnerCard.h"
#include "game/campaign/StageData.h"
#include "game/stage/FreeMissionData.h"

namespace {

using game::FreeMissionData;

FreeMissionData* Mission(const char* path) { return engine::Assets::Load<FreeMissionData>(path); }

TEST(FreeMissionData, DrawnSectionsAndCardsAreCopiesAndTheSharedOnesStayAsAuthored) {
  FreeMissionData* m = Mission("stages/free/hero_night_patrol.json");
  ASSERT_TRUE(m && m->stage);
  std::set<const game::SectionData*> shared(m->relatedSection.begin(), m->relatedSection.end());
  shared.insert(m->primarySection.begin(), m->primarySection.end());
  std::vector<const game::SpawnerCard*> cardsBefore;
  for (const game::SectionData* s : shared) cardsBefore.push_back(s->spawnerCard);
  const game::SpawnerCard easy = *m->spawnerDifficulty[0];
  const int authoredMax = m->maxSectionCount;

  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::Seed(seed);
    m->SetDifficulty(0);
    game::StageData* stage = m->Assemble();
    ASSERT_EQ(stage, m->stage);
    // Easy caps the count below 3 without writing the cap into the mission.
    EXPECT_GE(stage->sections.size(), 1u);
    EXPECT_LT(stage->sections.size(), 3u);
    EXPECT_EQ(m->maxSectionCount, authoredMax);
    for (game::SectionData* s : stage->sections) {
      EXPECT_EQ(shared.count(s), 0u);  // a copy, not the shared section
      ASSERT_TRUE(s->spawnerCard);
      EXPECT_NE(s->spawnerCard, m->spawnerDifficulty[0]);
      // A count to defeat: a limited queue that buys at least that many units.
      ASSERT_FALSE(s->winObjectives.empty());
      const game::Objective& first = s->winObjectives.front();
      if (first.condition == game::ObjectiveCondition::unitCount) {
        EXPECT_FALSE(s->spawnerCard->unlimitedSpawn);
        EXPECT_GE(s->spawnerCard->segmentPoin, first.unitCount * 2);  // its dearest unit costs 2
      }
    }
  }
  size_t i = 0;
  for (const game::SectionData* s : shared) EXPECT_EQ(s->spawnerCard, cardsBefore[i++]);
  EXPECT_EQ(m->spawnerDifficulty[0]->segmentPoin, easy.segmentPoin);
  EXPECT_EQ(m->spawnerDifficulty[0]->unlimitedSpawn, easy.unlimitedSpawn);
}

TEST(FreeMissionData, DuelTakesItsOpponentByDifficultyAndAShortListItsLast) {
  FreeMissionData* duel = Mission("stages/free/villain_duel.json");
  ASSERT_TRUE(duel && duel->primarySection.size() == 3u);
  for (int d = 0; d < 3; ++d) {
    duel->SetDifficulty(d);
    game::StageData* stage = duel->Assemble();
    ASSERT_EQ(stage->sections.size(), 1u);
    EXPECT_EQ(stage->sections[0]->unitToDefeat[0].specifiedUnits[0].unit,
              duel->primarySection[static_cast<size_t>(d)]->unitToDefeat[0].specifiedUnits[0].unit);
  }
  EXPECT_EQ(duel->difficultyName, "Hard");

  // A hand-built duel with one opponent at Hard: the last entry, never past the end.
  FreeMissionData shortDuel;
  game::StageData stage;
  shortDuel.stage = &stage;
  shortDuel.title = "Duel";
  shortDuel.primarySection = {duel->primarySection[0]};
  shortDuel.minSectionCount = 1;
  shortDuel.maxSectionCount = 2;
  shortDuel.SetDifficulty(2);
  ASSERT_EQ(shortDuel.Assemble()->sections.size(), 1u);
  EXPECT_EQ(stage.sections[0]->spawnerCard, nullptr);  // no cards: no waves
}

}  // namespace
