// The suicide soldier's ground and air: the ground probe of his alerted run, and
// the slow fall of one placed in wind.

#include <algorithm>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_suicide.hpp"

float MookSuicide::GetGroundHeightGround() {
    const bool alerted = enemyAI && enemyAI->IsAlerted();
    if (!alerted || alwaysStandOnPlatformLayer) return Mook::GetGroundHeightGround();
    return HighestGroundBelow();
}

void MookSuicide::ApplyNormalGravity() {
    if (!isWindDebris) return Mook::ApplyNormalGravity();
    if (IsSubmerged()) {
        isWindDebris = false;
        return Mook::ApplyNormalGravity();
    }
    if (yI > -400.0f) yI = std::max(yI - 550.0f * t, -400.0f);
}

void MookSuicide::Land() {
    Mook::Land();
    isWindDebris = false;
    canLedgeGrapple = true;
}
