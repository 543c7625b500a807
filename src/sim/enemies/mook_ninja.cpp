/*
 * Plays the unrevealed ninja's crouch and his leaping flip in place of the trooper's frames, and
 * turns a hit on an unalerted ninja into a reveal.
 */
#include "enemies/mook_ninja.hpp"

#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"

KAVOX_REGISTER(MookNinja) {}
// The ninja: the rifle soldier's sheet in black.
KAVOX_ENEMY(MookNinja, "Jungle Ninja Mook", "Jungle", &ThemeHolder::mookNinja,
            {"soldier", "idle", {0.3f, 0.3f, 0.36f, 1}}, enemy_templates::DressNinja);

namespace {
// The % operator keeps the sign of v, so adding m and taking it again brings a negative remainder
// into range: with m = 10, -3 stays -3, then becomes 7.
int Wrap(int v, int m) {
    return ((v % m) + m) % m;
}
}  // namespace

void MookNinja::Start() {
    MookTrooper::Start();
    // Facing and the peek below steer what he sees: drawn alike on every peer.
    ForceFaceDirection(OwnRandomValue() > 0.5f ? 1 : -1);
}

void MookNinja::AnimateActualIdleDuckingFrames() {
    if (!down || !enemyAI || enemyAI->IsRevealed())
        return MookTrooper::AnimateActualIdleDuckingFrames();
    DeactivateGun();
    if (animatingRevealPosition) return AnimateReveal();
    frameRate = 0.0667f;
    SetCell(5, 7);
    // At 0.0667 seconds a frame, 120 frames are about eight seconds of stillness; after that each
    // pass has roughly one chance in fifty of a peek.
    if (frame() > 120 && OwnRandomValue() > 0.98f) {
        SetFrame(0);
        animatingRevealPosition = true;
        ForceFaceDirection(OwnRandomValue() > 0.5f ? 1 : -1);
    }
}

void MookNinja::AnimateActualJumpingFrames() {
    if (tumbling || yI < -150.0f) return MookTrooper::AnimateActualJumpingFrames();
    DeactivateGun();
    frameRate = 0.025f;
    SetCell(21 + Wrap(frame(), 10), 3);
}

void MookNinja::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                       engine::Behaviour* damageSender, float hitX, float hitY) {
    MookTrooper::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Subtracting the hit's speed puts the revealed point on the side it came from: at x 100, a
    // hit moving at 40 gives 60.
    if (enemyAI && !enemyAI->IsAlerted()) enemyAI->SetRevealed(true, x - xI_, y);
}
