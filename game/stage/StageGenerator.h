#pragma once
// Turns the chosen StageData into the playable strip when the battle scene is created:
// the player's fighter, then every section left to right (left piece, chunks, ceiling,
// right piece), recording each section's start point and camera limits and handing it
// its objectives. Everything is built at creation, so the sequencer, objectives and HUD
// find a finished stage.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/campaign/StageData.h"

namespace game {

class ChunkData;

class StageGenerator : public engine::Component {
 public:
  static inline StageGenerator* instance = nullptr;

  // Ceiling height above the highest chunk, camera rise limits and side margins (world
  // units; the side margins are multiples of the camera's half-height).
  static constexpr float kCeilingAbove = 25.0f;
  static constexpr float kCameraFloorAbove = 1.2f;
  static constexpr float kCameraTopAbove = 17.0f;
  static constexpr float kCameraLeftMargin = 2.3f;
  static constexpr float kCameraRightMargin = 1.2f;
  static constexpr float kTeleporterRay = 33.0f;

  engine::Ref<engine::Component> adsManager;
  StageData* stageData = nullptr;
  const engine::Template* fXTeleporter = nullptr;
  const engine::Template* boundaryEnd = nullptr;
  const engine::Template* boundaryLeft = nullptr;
  const engine::Template* boundaryRight = nullptr;
  const engine::Template* boundaryTop = nullptr;
  const engine::Template* baseStagePrefab = nullptr;
  const engine::Template* baseSectionPrefab = nullptr;
  // Used when neither the launch nor the save data names one.
  StageData* defaultStage = nullptr;
  const engine::Template* defaultFighter = nullptr;
  float cameraHalfHeight = 4.2f;  // when the scene has no camera yet

  float highestChunkDeltaY = 0.0f;
  float lowestChunkDeltaY = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> sections;
  std::vector<engine::Vec2> sectionEndPoint;  // per section, its start point

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* stage() const { return stage_.Get(); }
  engine::GameObject* player() const { return player_.Get(); }

  static void Describe(engine::Fields<StageGenerator>& f);

 private:
  void PlayerInitialize();
  void StageGenerate();
  void StageInitialize(engine::GameObject& sectionRoot, SectionData& data);
  engine::GameObject* BoundariesInitialize(bool isLeft, engine::GameObject& sectionRoot);
  engine::GameObject* BoundaryEnd(bool isLeft, engine::GameObject& sectionRoot);
  void BoundaryTop(engine::GameObject& sectionRoot, float left);
  void SectionSpawnerCardInitialize(engine::GameObject& sectionRoot, SectionData& data);
  void FindGroundForFxTeleporter(engine::Transform* player);
  engine::GameObject* Place(const engine::Template* t, engine::Vec2 at, engine::Transform* parent, bool advance);

  engine::Ref<engine::GameObject> stage_;
  engine::Ref<engine::GameObject> player_;
  engine::Vec2 latestChucnkEndPoint;
  engine::Vec2 firstPosSection;
  // Stands in when the stage has no section, so the battle still has ground to stand on.
  std::unique_ptr<SectionData> bareSection_;
  std::unique_ptr<StageData> bareStage_;
};

}  // namespace game
