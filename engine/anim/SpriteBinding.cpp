#include "engine/anim/SpriteBinding.h"

namespace engine::anim_detail {

Component* FindSprite(GameObject&) { return nullptr; }
void ReadSprite(Component*, AnimatedProperty, float out[4]) { out[0] = out[1] = out[2] = out[3] = 1.0f; }
void WriteSprite(Component*, AnimatedProperty, const float*) {}

}  // namespace engine::anim_detail
