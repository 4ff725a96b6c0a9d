/*
 * Turns local up by the object's rotation plus the offset, giving the direction one-way contacts
 * are judged against.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

Vec2 PlatformEffector2D::surfaceNormal() const { return Rotate({0, 1}, transform().rotation() + rotationalOffset); }

SIDEBRAWL_COMPONENT(PlatformEffector2D);

}  // namespace engine
