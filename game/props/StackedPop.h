#pragma once
// A word that pops over a fighter ("BLOCK") and climbs one line above any such pop
// still showing near it, so two blocks in quick succession read as two words instead
// of letters drawn over one another.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class StackedPop : public engine::Component {
 public:
  engine::Ref<engine::Transform> label;  // the word; its authored height is line 0
  float lineHeight = 0.38f;              // world units between stacked words
  float reach = 1.2f;                    // pops closer than this (world units) stack

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("label", &StackedPop::label)
        .Field("lineHeight", &StackedPop::lineHeight).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("reach", &StackedPop::reach).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  // A pop torn down with its scene may skip OnDisable; it must not stay listed.
  ~StackedPop() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Placed once per showing, after the frame's hits moved it into place (a pool moves
  // an effect after switching it on).
  void LateUpdate() override;

  int line() const { return line_; }

 private:
  static std::vector<StackedPop*>& Showing();
  float baseY_ = 0.0f;
  int line_ = -1;  // -1 until placed
};

}  // namespace game
