#pragma once
// The weighted draw of a spawner card and the queue fill against its point budget,
// shared by the wave spawner and the content check. Every loop here is bounded: a card
// list that can never be drawn, or a card that costs nothing, ends the fill instead of
// spinning forever.
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace game {

class SpawnerCard;
struct UnitCard;

// Rolls that land on no card (weights summing under 100) are drawn again, at most this
// many times for one draw.
inline constexpr int kMaxRollsPerDraw = 256;
// A fill never queues more units than this, whatever the budget.
inline constexpr int kMaxQueuedPerFill = 512;
// The per-name limit's replacement draw gives up after this many draws.
inline constexpr int kMaxReplacementDraws = 64;
// The limit of a name that no card limits.
inline constexpr int kNoNameLimit = 999;

// Sum of the positive weights; 0 means nothing can ever be drawn.
int TotalWeight(const SpawnerCard& card);
// One weighted draw: roll 0..99, walk the list adding weights, take the first card at
// which the running sum passes the roll. Null when no roll lands within the bound.
const UnitCard* DrawCard(const SpawnerCard& card);
// Draws units until the budget (segmentPoin) reaches 0 or less; the queue may overshoot
// by the last unit's cost. Ends early, with what it has, on a card list that cannot be
// drawn or a drawn card that costs no points.
std::vector<const engine::Template*> FillQueue(const SpawnerCard& card);

// The name the per-name limit counts by: the unit name of the template's character data,
// or empty when the template has no Stats block or no character data.
std::string UnitNameOf(const engine::Template* unit);
// The unitLimitPool of the first card whose unit has this name; kNoNameLimit when that
// value is 0 or no card has the name.
int NameLimit(const SpawnerCard& card, const std::string& name);

}  // namespace game
