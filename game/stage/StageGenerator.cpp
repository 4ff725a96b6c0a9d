#include "game/stage/StageGenerator.h"

#include <array>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera2D.h"
#include "game/ai/AI_Basic.h"
#include "game/camera/CameraFollow.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterSkill.h"
#include "game/input/PlayerController.h"
#include "game/persistence/SaveData.h"
#include "game/run/LaunchOptions.h"
#include "game/stage/AI_State_StageWalk.h"
#include "game/stage/BoundaryRight.h"
#include "game/stage/ChunkData.h"
#include "game/stage/EnemySpawner.h"
#include "game/stage/FreeMissionData.h"
#include "game/stage/GroundSeams.h"
#include "game/stage/Level.h"
#include "game/stage/LoseObjective.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionSpawner.h"
#include "game/stage/StageCamera.h"
#include "game/stage/WinObjective.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

bool TemplateHasBrain(const engine::Template* t) {
  // Searches the template's serialized JSON, so a brain on a child object counts as well as one on
  // the root. The quotes in the pattern keep longer names that merely begin with AI_Basic from
  // matching.
  return t && t->json().dump().find("\"AI_Basic\"") != std::string::npos;
}

// "templates/fighters/DarerodIro.json" -> "templates/fighters/DarerodIroBoss.json": the
// variant that carries a brain, for autoplay.
const engine::Template* BrainVariant(const engine::Template* t) {
  if (!t) return nullptr;
  std::string path = t->path();
  const auto dot = path.rfind(".json");
  if (dot == std::string::npos) return nullptr;
  path.insert(dot, "Boss");
  // The existence check makes a missing variant an ordinary null result, and the caller then keeps
  // the fighter it already had.
  return engine::Assets::Exists(path) ? engine::Assets::LoadTemplate(path) : nullptr;
}

}  // namespace

void StageGenerator::Describe(engine::Fields<StageGenerator>& f) {
  f.Field("stageData", &StageGenerator::stageData)
      .Field("fXTeleporter", &StageGenerator::fXTeleporter)
      .Field("boundaryEnd", &StageGenerator::boundaryEnd).Required()
      .Field("boundaryLeft", &StageGenerator::boundaryLeft).Required()
      .Field("boundaryRight", &StageGenerator::boundaryRight).Required()
      .Field("boundaryTop", &StageGenerator::boundaryTop)
      .Field("baseStagePrefab", &StageGenerator::baseStagePrefab).Required()
      .Field("baseSectionPrefab", &StageGenerator::baseSectionPrefab).Required()
      .Field("defaultStage", &StageGenerator::defaultStage)
      .Field("defaultFighter", &StageGenerator::defaultFighter)
      .Field("cameraHalfHeight", &StageGenerator::cameraHalfHeight).Range(0.01, engine::Limits::kDistance);
}

void StageGenerator::OnDestroy() {
  // Clears the shared pointer only while it still refers to this object, so a generator that has
  // since taken the slot is not lost.
  if (instance == this) instance = nullptr;
}

void StageGenerator::Awake() {
  instance = this;
  SectionSpawner::records.clear();
  SaveData* save = SaveData::instance;
  if (const std::string& launch = Launch().stage; !launch.empty()) {
    engine::DataAsset* asset = engine::Assets::Exists(launch) ? engine::Assets::LoadAny(launch) : nullptr;
    StageData* s = dynamic_cast<StageData*>(asset);
    // A free-mode mission is drawn as choosing it in the menu would, at a random difficulty.
    if (auto* mission = dynamic_cast<FreeMissionData*>(asset)) {
      mission->DrawDifficulty();
      s = mission->Assemble();
      engine::Log::Info("Building Arena: mission \"{}\" ({}) with {} sections", mission->title, mission->difficultyName,
                        s ? s->sections.size() : 0);
    }
    if (s) {
      stageData = s;
      // A campaign stage named on the command line is played by its own side's lead.
      if (save)
        for (size_t i = 0; i < save->stagesData.size(); ++i)
          if (save->stagesData[i] == s) save->isHeroStage = static_cast<int>(i) < SaveData::kStagesPerSide;
      // The command line picks the first battle's stage; a restart or the next stage
      // then builds the save data's current one.
      if (save) {
        save->SetStage(s);
        Launch().stage.clear();
      }
    } else {
      engine::Log::Error("Building Arena: \"{}\" is not a stage asset; playing the default stage", launch);
    }
  }
  if (!stageData && save) stageData = save->currentStageData;
  if (!stageData) stageData = defaultStage;
  bool usable = stageData && !stageData->sections.empty();
  if (usable)
    for (SectionData* s : stageData->sections) usable = usable && s;
  if (!usable) {
    engine::Log::Error("Building Arena: {} has no usable section; building a bare one",
                       stageData ? "\"" + stageData->assetPath() + "\"" : std::string("no stage"));
    bareSection_ = std::make_unique<SectionData>();
    bareStage_ = std::make_unique<StageData>();
    if (stageData) bareStage_->playerStartPosition = stageData->playerStartPosition;
    bareStage_->sections.push_back(bareSection_.get());
    stageData = bareStage_.get();
  }

  PlayerInitialize();
  if (baseStagePrefab) stage_ = engine::Instantiate(baseStagePrefab, scene(), transform().position(), &transform());
  if (!stage_) {
    GameObject* root = scene().CreateGameObject("Stage", &transform());
    root->AddComponent<Level>();
    stage_ = root;
  }
  StageGenerate();
}

void StageGenerator::Start() {
  // With --autoplay nobody holds the controls: left on, they would reset the stick the
  // brain is pushing every physics step.
  if (Launch().autoplay)
    if (auto* controls = scene().FindObjectOfType<PlayerController>()) controls->gameObject().SetActive(false);
  // Cast here and not while the player is being placed, because no chunk had been laid at that
  // moment and the ray would have had no stage ground to hit.
  FindGroundForFxTeleporter(player_ ? &player_->transform() : nullptr);
}

void StageGenerator::PlayerInitialize() {
  const engine::Template* fighter = nullptr;
  if (const std::string& path = Launch().fighter; !path.empty()) {
    fighter = engine::Assets::Exists(path) ? engine::Assets::LoadTemplate(path) : nullptr;
    if (!fighter) engine::Log::Error("Building Arena: no fighter template \"{}\"", path);
  }
  if (!fighter)
    if (SaveData* save = SaveData::instance) fighter = save->SelectedCostume();
  if (!fighter) fighter = defaultFighter;
  const bool autoplay = Launch().autoplay;
  if (autoplay && !TemplateHasBrain(fighter))
    if (const engine::Template* v = BrainVariant(fighter)) fighter = v;
  const Vec2 start = stageData->playerStartPosition;
  GameObject* g = engine::Instantiate(fighter, scene(), start);
  if (!g) {
    engine::Log::Error("Building Arena: no fighter for the player");
    return;
  }
  player_ = g;
  // The follow camera's rig moves, not the camera on it (the rig shakes the camera about its own spot).
  if (CameraFollow* rig = CameraFollow::instance) rig->transform().SetPosition(start);
  else if (auto* cam = engine::Camera2D::main()) cam->transform().SetPosition(start);
  if (StageCamera* cam = StageCamera::instance) cam->target = g;

  const int layer = engine::Layers::NameToLayer("Player");
  if (layer >= 0) g->SetLayer(layer);
  for (AI_Basic* brain : g->GetComponents<AI_Basic>()) brain->SetEnabled(autoplay);
  if (auto* unit = g->GetComponent<UnitBase>()) {
    unit->unitFaction = Faction::player;
    unit->type = UnitType::bos;
  }
  if (auto* combat = g->GetComponent<CharacterCombat>())
    combat->targetChainLerpLayer = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  if (auto* skill = g->GetComponent<CharacterSkill>()) {
    skill->cdSkillA = 0.0f;
    skill->cdSkillD = 0.0f;
  }
  if (autoplay)
    if (AI_Basic* brain = g->GetComponent<AI_Basic>()) {
      auto* walk = g->AddComponent<AI_State_StageWalk>();
      brain->idleStateOverride = walk;
      brain->targetPreference = walk;
      if (!brain->chaseStateOverride) brain->chaseStateOverride = walk;
    }
}

// Instantiates a piece at the given point and, with advance set, moves the running point to the
// piece's end. If the point is at x 10 and the new chunk ends at x 30, the next piece starts at
// 30. When nothing is created, or the piece has no ChunkData, the point stays put and the next
// piece lands on the same spot.
GameObject* StageGenerator::Place(const engine::Template* t, Vec2 at, engine::Transform* parent, bool advance) {
  GameObject* g = engine::Instantiate(t, scene(), at, parent);
  if (!g) return nullptr;
  if (advance)
    if (auto* chunk = g->GetComponent<ChunkData>()) latestChucnkEndPoint = chunk->EndWorld();
  return g;
}

void StageGenerator::StageGenerate() {
  Level* level = stage_->GetComponent<Level>();
  const float h = engine::Camera2D::main() ? engine::Camera2D::main()->orthographicSize : cameraHalfHeight;
  const int count = static_cast<int>(stageData->sections.size());
  for (int a = 0; a < count; ++a) {
    SectionData& data = *stageData->sections[a];
    GameObject* root = baseSectionPrefab ? engine::Instantiate(baseSectionPrefab, scene(), transform().position(),
                                                               &stage_->transform())
                                         : nullptr;
    if (!root) {
      root = scene().CreateGameObject("Section", &stage_->transform());
      root->AddComponent<SectionBase>();
    }
    root->SetName("Section " + std::to_string(a));
    sections.push_back(root);
    StageInitialize(*root, data);
    auto* section = root->GetComponent<SectionBase>();
    section->data = &data;

    const float sectionLeft = latestChucnkEndPoint.x;
    GameObject* left = a == 0 ? BoundaryEnd(true, *root) : BoundariesInitialize(true, *root);
    firstPosSection = latestChucnkEndPoint;
    sectionEndPoint.push_back(latestChucnkEndPoint);

    engine::Transform* platform = section->platform ? section->platform.Get() : &root->transform();
    std::vector<GameObject*> chunks;
    for (const engine::Template* t : data.chunk) {
      GameObject* chunk = Place(t, latestChucnkEndPoint, platform, true);
      if (!chunk) continue;
      chunks.push_back(chunk);
      if (auto* c = chunk->GetComponent<ChunkData>()) {
        highestChunkDeltaY = std::max(highestChunkDeltaY, c->highestY);
        lowestChunkDeltaY = std::min(lowestChunkDeltaY, c->lowestY);
      }
    }
    BoundaryTop(*root, sectionLeft);
    GameObject* right = a == count - 1 ? BoundaryEnd(false, *root) : BoundariesInitialize(false, *root);
    // The section's street is one piece of ground, over the boundary pieces' stretches
    // too: those come and go with their anchor, so they lend their stretch to the
    // street's box and never carry it.
    const std::array<GameObject*, 2> ends{left, right};
    JoinGroundSeams(chunks, ends);

    if (level) {
      level->stagesCamPosYLimit.push_back({lowestChunkDeltaY + kCameraFloorAbove, highestChunkDeltaY + kCameraTopAbove});
      const float leftEnd = left && left->GetComponent<ChunkData>() ? left->GetComponent<ChunkData>()->EndWorld().x
                                                                     : firstPosSection.x;
      const float rightAt = right ? right->transform().position().x : latestChucnkEndPoint.x;
      float lo = leftEnd + kCameraLeftMargin * h, hi = rightAt - kCameraRightMargin * h;
      // A section too short for the view: the camera holds still at the middle.
      if (lo > hi) lo = hi = (lo + hi) * 0.5f;
      level->stagesCamPosXLimit.push_back({lo, hi});
    }
    SectionSpawnerCardInitialize(*root, data);
  }
}

void StageGenerator::StageInitialize(GameObject& sectionRoot, SectionData& data) {
  Level* level = stage_->GetComponent<Level>();
  auto* section = sectionRoot.GetComponent<SectionBase>();
  if (level) {
    level->stages.push_back(&sectionRoot);
    // Pushes null when there is no boundary object, which keeps this list in step with `stages`:
    // the same index means the same section in both.
    level->stageBoundaries.push_back(section && section->boundary ? &section->boundary->gameObject() : nullptr);
  }
  if (auto* win = sectionRoot.GetComponent<WinObjective>()) {
    win->objectiveType = data.winObjectiveType;
    // The evaluator works on the asset's own list, so links written into an objective during play
    // land in the loaded stage record.
    win->objectives = &data.winObjectives;
  }
  if (auto* lose = sectionRoot.GetComponent<LoseObjective>()) {
    lose->objectiveType = data.loseObjectiveType;
    lose->objectives = &data.loseObjectives;
  }
}

// Parent for a section's boundary pieces: its boundary transform, or the section root when none is
// set.
static engine::Transform* BoundaryAnchor(GameObject& sectionRoot) {
  auto* section = sectionRoot.GetComponent<SectionBase>();
  return section && section->boundary ? section->boundary.Get() : &sectionRoot.transform();
}

GameObject* StageGenerator::BoundaryEnd(bool isLeft, GameObject& sectionRoot) {
  // The same template closes both ends of the stage. Only the left one moves the point, as chunks
  // must follow it, while nothing is joined after the right one.
  return Place(boundaryEnd, latestChucnkEndPoint, BoundaryAnchor(sectionRoot), isLeft);
}

GameObject* StageGenerator::BoundariesInitialize(bool isLeft, GameObject& sectionRoot) {
  if (isLeft) return Place(boundaryLeft, latestChucnkEndPoint, BoundaryAnchor(sectionRoot), true);
  GameObject* piece = Place(boundaryRight, latestChucnkEndPoint, BoundaryAnchor(sectionRoot), false);
  auto* right = piece ? piece->GetComponent<BoundaryRight>() : nullptr;
  // A piece without a BoundaryRight is still returned, because the camera's right limit is
  // measured from its position.
  if (!right) return piece;
  if (auto* section = sectionRoot.GetComponent<SectionBase>()) section->doorNext = right->door;
  if (Level* level = stage_->GetComponent<Level>()) {
    // Only sections with another one after them get here, so a stage of three sections lists at
    // most two doors and two triggers.
    level->stageExitDoor.push_back(right->door);
    level->nextStageTrigger.push_back(right->nextStageTrigger);
  }
  return piece;
}

void StageGenerator::BoundaryTop(GameObject& sectionRoot, float left) {
  // From the left piece on: once the section before is gone, nothing else roofs that
  // stretch, and a unit thrown up there would leave the stage for good.
  Place(boundaryTop, {left, highestChunkDeltaY + kCeilingAbove}, BoundaryAnchor(sectionRoot), false);
}

void StageGenerator::SectionSpawnerCardInitialize(GameObject& sectionRoot, SectionData& data) {
  auto* spawner = sectionRoot.GetComponent<SectionSpawner>();
  if (spawner) {
    spawner->sectionIndex = static_cast<int>(SectionSpawner::records.size());
    SectionSpawner::records.push_back({sectionRoot.name()});
  }
  if (!data.spawnerCard || !spawner) return;
  spawner->SetCard(data.spawnerCard);
  // The spawn doors authored in the section's chunks, in child order.
  for (EnemySpawner* door : sectionRoot.GetComponentsInChildren<EnemySpawner>()) spawner->doorSpawner.push_back(door);
  SectionSpawner::records.back().doors = static_cast<int>(spawner->doorSpawner.size());
}

void StageGenerator::FindGroundForFxTeleporter(engine::Transform* player) {
  if (!player || !fXTeleporter) return;
  const engine::LayerMask mask = engine::LayerMask::GetMask({"Ground", "Platform"});
  // Looks straight down from the player for at most kTeleporterRay units. The mask admits ground
  // and platforms only, so characters and props do not stop the ray; if it finds nothing, no
  // effect is created.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(scene(), player->position(), {0.0f, -1.0f}, kTeleporterRay, mask);
  if (hit) engine::Instantiate(fXTeleporter, scene(), hit.point);
}

SIDEBRAWL_COMPONENT(StageGenerator);

}  // namespace game
