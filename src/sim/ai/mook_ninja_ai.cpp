/*
 * Keeps the ninja crouched until hasBeenSpotted is set, then hands his thinking and input to
 * MookTrooperAI. FullyAlert and Synced both go through Spring, which sets that flag and asks for
 * the leap; the next GetInput presses it. SetRevealed writes the flag directly.
 */
#include "ai/mook_ninja_ai.hpp"

#include "enemies/mook.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MookNinjaAI) {}

void MookNinjaAI::Glance() {
    // One pause is drawn and used twice, so a draw of 0.27 gives two equal waits of 0.27 s.
    const float d = RandomRange(0.25f, 0.3f);
    QueueWait(d);
    QueueLook();
    QueueWait(d);
    QueueLook();
}

void MookNinjaAI::DoIdleThink() {
    if (hasBeenSpotted) return MookTrooperAI::DoIdleThink();
    Glance();
}

void MookNinjaAI::DoSuspiciousThink() {
    if (hasBeenSpotted) return MookTrooperAI::DoSuspiciousThink();
    Glance();
}

void MookNinjaAI::LookForEnemy() {
    if (hasBeenSpotted || !unit) return MookTrooperAI::LookForEnemy();
    const int p = PlayerQueries::GetActualNearestPlayer(unit->x, unit->y + 8.0f, 48.0f, 20.0f);
    seenEnemyNum = p;
    float px = 0.0f, py = 0.0f;
    if (p >= 0 && PlayerPosition(p, px, py)) FullyAlert(px, py, p);
}

void MookNinjaAI::FullyAlert(float x, float y, int playerNum) {
    MookTrooperAI::FullyAlert(x, y, playerNum);
    if (hasBeenSpotted || !unit) return;
    Spring(x);
    // Emptied after the base call, so that only the pause below stands before his next think.
    ClearActionQueue(true);
    QueueWait(RandomRange(1.0f, 1.1f));
}

void MookNinjaAI::Spring(float x) {
    hasBeenSpotted = true;
    SpringToward(x);
    jumpOutSingleFrame = true;
}

void MookNinjaAI::Synced() {
    // The owner alerted him (his sight decides): the queue that came with the
    // word is the owner's pause before the fight.
    if (hasBeenSpotted || mentalState != MentalState::Alerted || !unit) return;
    float px = 0.0f, py = 0.0f;
    const bool seen = seenEnemyNum >= 0 && PlayerPosition(seenEnemyNum, px, py);
    // With no player position he leaps the way he faces: at x = 100 facing left, the point is 99.
    Spring(seen ? px : unit->x + static_cast<float>(FacingDirection()));
}

void MookNinjaAI::GetInput(UnitBrainButtons& b) {
    if (jumpOutSingleFrame) {
        const bool left = transform().localScale().x < 0.0f;
        b.buttonJump = true;
        b.left = left;
        b.right = !left;
        // Cleared at once, so the jump is pressed for a single step; hasBeenSpotted then sends the
        // next step to the soldier's input.
        jumpOutSingleFrame = false;
        if (mook) mook->PlayAttack2Sound(0.35f);  // the shout as he leaps
        return;
    }
    if (hasBeenSpotted) return MookTrooperAI::GetInput(b);
    b.left = b.right = b.up = b.buttonJump = b.fire = false;
    b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
    b.down = true;
}

void MookNinjaAI::SetRevealed(bool revealed, float fromX, float fromY) {
    MookTrooperAI::SetRevealed(revealed, fromX, fromY);
    hasBeenSpotted = revealed;
}

void MookNinjaAI::ShowQuestionBubble() {
    MookTrooperAI::ShowQuestionBubble();
    if (unit && unit->health > 0 && mook) mook->PerformHearSoundAnimation();
}
