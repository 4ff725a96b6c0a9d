#pragma once
// How colour and visibility tracks reach a bone's sprite. Kept apart so the animator
// itself only knows transforms.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine::anim_detail {

// The sprite on this object that colour and visibility tracks drive, or nullptr; for
// alpha tracks, the component with an opacity (IAlphaTarget).
Component* FindSprite(GameObject& object);
Component* FindAlphaTarget(GameObject& object);
void ReadSprite(Component* sprite, AnimatedProperty property, float out[4]);
void WriteSprite(Component* sprite, AnimatedProperty property, const float* value);

}  // namespace engine::anim_detail
