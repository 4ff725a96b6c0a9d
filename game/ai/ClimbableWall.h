#pragma once
// Marks a wall that wall crawlers may cling to: a stage chunk, section or scene puts it on
// the wall's own scene object, beside its collider. A crawler's SkillChecker_GoToWall
// looks these up when its template names no wall points (a template cannot name the walls
// of the stage it will be placed on), and a crawler clings only to a wall carrying one, so
// a kerb, a step or the street's end is never mistaken for its perch.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Scene;
}  // namespace engine

namespace game {

class ClimbableWall : public engine::Component {
 public:
  static void Describe(engine::Fields<ClimbableWall>&) {}

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The walls active in `scene`, in the order they woke.
  static void InScene(const engine::Scene& scene, std::vector<ClimbableWall*>& out);
  // Whether the collider is a marked wall's.
  static bool IsClimbable(const engine::Collider2D* c);

  // The wall's horizontal span and the height of its foot, from its collider.
  float Left() const;
  float Right() const;
  float Foot() const;
  // The x of the face that looks toward `side` (-1 left, +1 right).
  float Face(float side) const { return side < 0.0f ? Left() : Right(); }
  // A point just inside the foot of that face, for a crawler to walk at: from the street
  // it walks into the face, from the wall's top it steps off that side and turns back in.
  engine::GameObject* Point(float side);
  // The face a point of this wall belongs to (0: not one of its points).
  float SideOf(const engine::GameObject* point) const;

 private:
  const engine::Collider2D* Shape() const;
  void MakePoints();

  engine::Ref<engine::GameObject> points_[2];  // left, right
};

}  // namespace game
