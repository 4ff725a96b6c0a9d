#pragma once
// One-way platform: colliders on this object marked `usedByEffector` are solid only to
// what meets them within `surfaceArc` of the platform's up direction (from above);
// things coming from below or the side pass through. Once a contact passes, it keeps
// passing until the two separate, so a body never snaps up onto a platform it is
// half-way through. Disable the component to make the platform solid from all sides.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PlatformEffector2D final : public Component {
 public:
  bool useOneWay = true;
  // Degrees, centred on the platform's up direction (turned by its rotation).
  float surfaceArc = 180.0f;
  // Degrees added to the up direction.
  float rotationalOffset = 0.0f;

  // World up direction of the solid side.
  Vec2 surfaceNormal() const;

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("useOneWay", &PlatformEffector2D::useOneWay)
        .Field("surfaceArc", &PlatformEffector2D::surfaceArc).Range(0, 360)
        .Field("rotationalOffset", &PlatformEffector2D::rotationalOffset).Range(-360, 360);
  }
};

}  // namespace engine
