#pragma once
// What acid does to a unit's looks: the body in its kind's acid material, the
// skeleton of its kind (standing, or lying when the unit is dead) that stays on
// it and flies apart at the next hit, and the slime it melts into. The
// templates are the level's effects controller's; without one nothing changes.

class TestMarvadiAnim;

namespace acid_looks {

// The body takes its kind's acid material; the unit keeps the body's own to
// put back when it is washed clean.
void CoverInAcid(TestMarvadiAnim& unit);
// Makes the unit's skeleton of its kind, once, kept on the unit.
void MakeSkeleton(TestMarvadiAnim& unit, bool dead);
// The unit's skeleton, if any, leaves it and flies apart from the hit.
void BurstSkeleton(TestMarvadiAnim& unit, float hitX, float hitY, float hitXI, float hitYI);
// Whether every piece of the unit's skeleton has gone.
bool SkeletonFallenApart(const TestMarvadiAnim& unit);
// The unit's melting slime of its kind, riding on it.
void MakeMelting(TestMarvadiAnim& unit, bool dead);

}  // namespace acid_looks
