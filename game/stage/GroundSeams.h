#pragma once
// Chunks laid end to end each bring their own ground box. Where two boxes meet at the
// same height, a foot that sets off beside the joint meets the next box's corner at a
// crawl, and the contact there pushes it back for good. Joined, the street is one box.
#include <span>

#include "engine/core/GameObject.h"

namespace game {

// Closer than this (world units) two edges count as one.
inline constexpr float kSeamTolerance = 0.01f;

// Joins the ground boxes of `pieces` (and their children) that abut with the same top,
// bottom and surface: the first box of each run grows over the whole run and the others
// stop colliding (their look stays). Boxes on other layers, triggers, one-way platforms,
// turned pieces and boxes on a body are left as they are. Returns the joints closed.
// The ground of `guests` joins a run too but never covers it: a guest is only ever on
// while the pieces are (a section's boundary pieces, switched with an anchor inside the
// section), so its stretch can be the pieces' box, which takes it over with its own surface.
int JoinGroundSeams(std::span<engine::GameObject* const> pieces, std::span<engine::GameObject* const> guests = {});

}  // namespace game
