// The strip the generator lays out from the shipped stages and chunks: section start
// points, camera limits, ceilings, doors and triggers.
#include <cmath>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics2D.h"
#include "game/campaign/StageData.h"
#include "game/stage/BoundaryRight.h"
#include "game/stage/ChunkData.h"
#include "game/stage/SectionBase.h"
#include "tests/game/stage/StageKit.h"

namespace stagetest {
namespace {

using game::StageData;
using game::SectionData;

constexpr float kH = 4.2f;  // the arena camera's half-height

// The top of section i's ceiling (the collider under its boundary anchor).
float CeilingY(int i) {
  auto* section = game::Level::instance->Section(i)->GetComponent<game::SectionBase>();
  for (engine::Transform* piece : section->boundary->children())
    if (piece->gameObject().name() == "Boundary Top") return piece->position().y;
  return NAN;
}

// The enabled boxes on the "Ground" layer under `root`.
std::vector<engine::BoxCollider2D*> GroundBoxes(engine::GameObject& root) {
  const int ground = engine::Layers::NameToLayer("Ground");
  std::vector<engine::BoxCollider2D*> boxes;
  for (engine::BoxCollider2D* b : root.GetComponentsInChildren<engine::BoxCollider2D>(true))
    if (b->enabled() && b->gameObject().layer() == ground) boxes.push_back(b);
  return boxes;
}

// Whether box `b` holds the street's surface (just under y 0) at x `px`.
bool CoversStreetAt(const engine::BoxCollider2D* b, float px) {
  const engine::Vec2 c = b->transform().TransformPoint(b->offset());
  return std::fabs(px - c.x) < b->size().x * 0.5f && std::fabs(-0.1f - c.y) < b->size().y * 0.5f;
}

class StageGeneratorTest : public ArenaTest {};

TEST_F(StageGeneratorTest, ThreeSectionsLaidEndToEnd) {
  Load("stages/test/three_sections.json");
  struct Row {
    float start, camLo, camHi, camFloor, camTop, ceiling;
  };
  // Section 0: boundary end (1) + three chunks of 12; later sections start 6 past the
  // door, where their left piece ends. The pit's floor (-2.4) in section 1 lowers the camera
  // floor of section 2 as well, and the platforms' 3.8 keeps every top at 20.8.
  const Row rows[] = {
      {1.0f, 1.0f + 2.3f * kH, 37.0f - 1.2f * kH, 1.2f, 20.8f, 28.8f},
      {43.0f, 43.0f + 2.3f * kH, 79.0f - 1.2f * kH, -1.2f, 20.8f, 28.8f},
      {85.0f, 85.0f + 2.3f * kH, 121.0f - 1.2f * kH, -1.2f, 20.8f, 28.8f},
  };
  ASSERT_EQ(generator().sections.size(), 3u);
  ASSERT_EQ(level().stages.size(), 3u);
  ASSERT_EQ(level().stageBoundaries.size(), 3u);
  ASSERT_EQ(level().stagesCamPosXLimit.size(), 3u);
  ASSERT_EQ(level().stagesCamPosYLimit.size(), 3u);
  EXPECT_EQ(level().stageExitDoor.size(), 2u);
  EXPECT_EQ(level().nextStageTrigger.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(generator().sectionEndPoint[i].x, rows[i].start, 1e-3);
    EXPECT_NEAR(level().stagesCamPosXLimit[i].x, rows[i].camLo, 1e-3);
    EXPECT_NEAR(level().stagesCamPosXLimit[i].y, rows[i].camHi, 1e-3);
    EXPECT_NEAR(level().stagesCamPosYLimit[i].x, rows[i].camFloor, 1e-3);
    EXPECT_NEAR(level().stagesCamPosYLimit[i].y, rows[i].camTop, 1e-3);
    EXPECT_NEAR(CeilingY(i), rows[i].ceiling, 1e-3);
  }
  // The door of section 0 stands where section 1's left piece begins.
  EXPECT_NEAR(level().stageExitDoor[0]->GetComponentInParent<game::BoundaryRight>()->transform().position().x, 37.0f, 1e-3);
  // Only section 0 and its boundary are on at the start.
  Step(kFrame);
  EXPECT_TRUE(level().Section(0)->activeSelf());
  EXPECT_FALSE(level().Section(1)->activeSelf());
  EXPECT_FALSE(level().Section(2)->activeSelf());
}

TEST_F(StageGeneratorTest, OneSectionHasEndWallsAndNoDoor) {
  Load("stages/test/one_section.json");
  EXPECT_EQ(level().stages.size(), 1u);
  EXPECT_TRUE(level().stageExitDoor.empty());
  EXPECT_TRUE(level().nextStageTrigger.empty());
  auto* section = level().Section(0)->GetComponent<game::SectionBase>();
  int ends = 0;
  for (engine::Transform* piece : section->boundary->children()) ends += piece->gameObject().name() == "Boundary End";
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(section->doorNext);
}

// A stage picked in a scene before the arena (as the menu does) survives the load with
// the save data. A section without chunks still gets its pieces and usable limits, and
// the walk into it ends at its start point. Both sections have empty `and` lists, so
// each is cleared as soon as play is ready.
TEST_F(StageGeneratorTest, SectionWithoutChunksStillBuildsAndPlays) {
  auto street = std::make_unique<SectionData>();
  street->chunk.push_back(engine::Assets::LoadTemplate("chunks/flat_street.json"));
  auto bare = std::make_unique<SectionData>();
  auto stage = std::make_unique<StageData>();
  stage->playerStartPosition = {3.0f, 0.05f};
  stage->sections = {street.get(), bare.get()};
  engine::SceneManager::RegisterScene("Stage Pick", [&](engine::Scene& s) {
    engine::GameObject* g = s.CreateDormant("Save Data");
    g->AddComponent<game::SaveData>()->currentStageData = stage.get();
    s.FinishBuilding(g);
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage Pick"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Building Arena"));
  ASSERT_EQ(generator().stageData, stage.get());
  // Street 1..13, door at 13, the bare section's left piece to 19 and its end wall there
  // too; its ceiling from the left piece on.
  EXPECT_NEAR(generator().sectionEndPoint[1].x, 19.0f, 1e-3);
  auto* bareRoot = level().Section(1)->GetComponent<game::SectionBase>();
  for (engine::Transform* piece : bareRoot->boundary->children()) {
    const std::string& name = piece->gameObject().name();
    if (name != "Boundary Left") EXPECT_NEAR(piece->position().x, name == "Boundary Top" ? 13.0f : 19.0f, 1e-3) << name;
  }
  // Too short for the view: both limits meet at their midpoint.
  const engine::Vec2 x = level().stagesCamPosXLimit[1];
  EXPECT_FLOAT_EQ(x.x, x.y);
  EXPECT_NEAR(x.x, ((19.0f + 2.3f * kH) + (19.0f - 1.2f * kH)) * 0.5f, 1e-3);

  ASSERT_TRUE(StepUntil([] { return level().isStageComplete; }, 4.0f));
  player()->transform().SetPosition({15.0f, 0.05f});
  ASSERT_TRUE(StepUntil([] { return level().movingStage(); }, 1.0f));
  ASSERT_TRUE(StepUntil([] { return !level().movingStage(); }, 3.0f));
  EXPECT_NEAR(player()->transform().position().x, 19.0f, 1.0f);
  ASSERT_TRUE(StepUntil([] { return game::GameManager::IsOver(); }, 4.0f));
  EXPECT_EQ(game::GameManager::instance->stageResult, "win");
  EXPECT_EQ(level().sectionsCleared, 2);
}

// Each chunk brings its own ground box; a fighter setting off beside the joint of two
// would catch on the next one's corner. Laid as a section, the street is one collider
// across every joint of equal height.
TEST_F(StageGeneratorTest, TheChunksOfASectionStandOnOneGroundAcrossTheirJoints) {
  for (const char* stage : {"stages/campaign/hero_11.json", "stages/campaign/villain_08.json",
                            "stages/test/three_sections.json"}) {
    SCOPED_TRACE(stage);
    Load(stage);
    int joints = 0;
    for (const engine::Ref<engine::GameObject>& root : generator().sections) {
      auto* section = root->GetComponent<game::SectionBase>();
      const std::vector<engine::Transform*>& chunks = section->platform->children();
      const std::vector<engine::BoxCollider2D*> boxes = GroundBoxes(section->platform->gameObject());
      for (size_t i = 1; i < chunks.size(); ++i) {
        const float x = chunks[i]->position().x;
        int across = 0, left = 0;
        for (const engine::BoxCollider2D* b : boxes) {
          left += CoversStreetAt(b, x - 0.2f);
          across += CoversStreetAt(b, x - 0.2f) && CoversStreetAt(b, x + 0.2f);
        }
        if (left == 0) continue;  // a pit or a lower street meets this joint
        ++joints;
        EXPECT_EQ(across, 1) << root->name() << " joint at x " << x;
      }
    }
    EXPECT_GT(joints, 0);
    engine::SceneManager::Shutdown();
  }
}

// The boundary pieces at a street's ends bring their own ground too, switched with their
// anchor: the street's box (always on while they are) covers their stretch, so the
// joints at the street's ends are no joints either.
TEST_F(StageGeneratorTest, TheStreetsGroundRunsOnOverItsBoundaryPieces) {
  for (const char* stage : {"stages/campaign/hero_10.json", "stages/campaign/villain_08.json",
                            "stages/test/three_sections.json"}) {
    SCOPED_TRACE(stage);
    Load(stage);
    int joints = 0;
    for (const engine::Ref<engine::GameObject>& root : generator().sections) {
      auto* section = root->GetComponent<game::SectionBase>();
      const std::vector<engine::Transform*>& chunks = section->platform->children();
      ASSERT_FALSE(chunks.empty());
      const std::vector<engine::BoxCollider2D*> boxes = GroundBoxes(*root);
      const float ends[] = {chunks.front()->position().x,
                            chunks.back()->gameObject().GetComponent<game::ChunkData>()->EndWorld().x};
      for (float x : ends) {
        int across = 0, near = 0;
        for (const engine::BoxCollider2D* b : boxes) {
          near += CoversStreetAt(b, x - 0.2f) || CoversStreetAt(b, x + 0.2f);
          const bool both = CoversStreetAt(b, x - 0.2f) && CoversStreetAt(b, x + 0.2f);
          across += both;
          // The box across is the street's: it is there whenever the piece is.
          if (both) {
            EXPECT_FALSE(b->transform().IsChildOf(section->boundary.Get())) << root->name() << " end at x " << x;
          }
        }
        if (near == 0) continue;
        ++joints;
        EXPECT_EQ(across, 1) << root->name() << " end at x " << x;
        EXPECT_EQ(near, 1) << root->name() << " end at x " << x;
      }
    }
    EXPECT_GT(joints, 0);
    engine::SceneManager::Shutdown();
  }
}

// With only its own section left (the one before is gone once the walk ends), every
// stretch of a section is roofed, its left piece too: a unit thrown up anywhere comes
// back down instead of leaving the stage for the sky.
TEST_F(StageGeneratorTest, EachSectionIsRoofedFromItsLeftPieceToItsRightEnd) {
  for (const char* stage : {"stages/test/three_sections.json", "stages/campaign/hero_10.json"}) {
    SCOPED_TRACE(stage);
    Load(stage);
    const int ground = engine::Layers::NameToLayer("Ground");
    const int count = static_cast<int>(level().stages.size());
    ASSERT_GT(count, 1);
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < count; ++j) {
        level().Section(j)->SetActive(j == i);
        level().stageBoundaries[j]->SetActive(j == i);
      }
      float lo = 1e9f, hi = -1e9f;
      for (engine::BoxCollider2D* b : level().Section(i)->GetComponentsInChildren<engine::BoxCollider2D>())
        if (b->enabled() && b->gameObject().layer() == ground && b->bounds().max().y <= 0.05f) {
          lo = std::min(lo, b->bounds().min().x);
          hi = std::max(hi, b->bounds().max().x);
        }
      ASSERT_LT(lo, hi);
      for (float x = lo + 0.25f; x < hi; x += 0.5f) {
        const engine::RaycastHit2D up = engine::Physics2D::Raycast(*engine::SceneManager::activeScene(), {x, 5.0f},
                                                                   {0.0f, 1.0f}, 60.0f, engine::LayerMask::GetMask({"Ground"}));
        EXPECT_TRUE(up) << "section " << i << ": open to the sky at x " << x;
      }
    }
    engine::SceneManager::Shutdown();
  }
}

}  // namespace
}  // namespace stagetest
