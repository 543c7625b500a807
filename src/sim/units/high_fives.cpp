// The high-five button and the high five between two players' heroes: one press
// chooses between a thrown-back grenade, a melee and a raised hand; two raised
// hands facing each other connect and slow the world for a few seconds while
// the two heroes keep their pace. The press also works a teleport door, a
// switch or a buried rocket within reach. Also the melee kind and piloting.

#include <cmath>

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/high_five_feedback.hpp"
#include "feedback/player_bubble_feedback.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "objects/switches.hpp"
#include "objects/teleport_door.hpp"
#include "players/hero_controller.hpp"
#include "players/player_queries.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/buried_rocket.hpp"
#include "units/bust_cage.hpp"
#include "units/character_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_searches.hpp"
#include "units/unit_world.hpp"

namespace {

constexpr float kHighFiveBoostTime = 3.7f;

bool DeathMatchOrVekDown() {
    return GameModeController::IsDeathMatchMode() ||
           GameModeController::GetGameMode() == GameMode::VekDown;
}

bool LevelAllowsSlowMotion() {
    const MapData* data = Map::GetMapData();
    return data != nullptr && data->canHighFiveSlowDownThisLevel;
}

}  // namespace

// Tries the uses of a press in order and stops at the first that takes it: door, rocket, in
// deathmatch or VekDown a switch or a melee against other players, then grenade, switch, melee and
// last the raised hand. With health below 1 nothing happens.
void TestMarvadiAnim::PressHighFiveMelee(bool forceHighFive) {
    if (health < 1 || MustIgnoreHighFiveMeleePress()) return;
    SetGestureAnimation(GestureElement::Gestures::None);
    const int d = Direction();
    Grenade* grenade = MapProjectileQueries::GetNearbyGrenade(20.0f, x, y + waistHeight);
    // A teleport door within reach takes the press (when this hero may go through).
    if (TeleportDoor* door = MapUnitSearches::GetNearbyTeleportDoor(x, y);
        door != nullptr && door->Activate(this))
        return;
    Switch* sw = MapUnitSearches::GetNearbySwitch(x, y);
    // Standing on a buried rocket, he launches it and takes it to steer.
    if (BlockBuriedRemoteRocket* rocket = BlockBuriedRemoteRocket::UnderFoot(x, y);
        rocket != nullptr && rocket->PressedBy(this))
        return;
    bool pressed = false;  // a switch is pressed once a press
    if (DeathMatchOrVekDown()) {
        if (sw != nullptr) {
            sw->Press(this);
            pressed = true;
        } else {
            // Every unit of another player in front is a melee target.
            for (int p = -1; p <= 3; ++p) {
                if (p == playerNum()) continue;
                Unit* found = nullptr;
                if (MapUnitSearches::IsUnitNearby(p, x + 16.0f * d, y + 8.0f, 28.0f, 14.0f, true,
                                                  found)) {
                    meleeChosenUnit = found;
                    StartMelee();
                }
            }
        }
    }
    // A grenade in reach is caught and thrown back before a switch is worked
    // outside deathmatch.
    if (grenade != nullptr) {
        // The loop above may have begun a melee in this same press; its flags are dropped so that
        // the throw takes its place.
        doingMelee = dashingMelee = false;
        ThrowBackGrenade(grenade);
        return;
    }
    if (GameModeController::IsDeathMatchMode() && doingMelee) return;
    // A citizen in reach skips the switch and the melee below, so the press raises the hand unless
    // a melee is already under way.
    if (!MapUnitSearches::IsCitizenNearby(x, y, 32, 32)) {
        if (forceHighFive && !doingMelee) {
            StartHighFive();
            return;
        }
        if (sw != nullptr) {
            if (!pressed) sw->Press(this);
            return;
        }
        // Stays null when a target was chosen earlier, as the search is then not run; the cage and
        // the other players decide instead.
        Unit* found = nullptr;
        if (!meleeChosenUnit &&
            MapUnitSearches::IsUnitNearby(-1, x + 16.0f * d, y + 8.0f, 28.0f, 14.0f, false, found))
            meleeChosenUnit = found;
        // With no other player near, a melee starts even without a target; a hand goes up here
        // only when there is someone to meet it.
        if (found != nullptr || CheckBustCage(*this) ||
            !PlayerQueries::IsAnotherPlayerNearby(playerNum(), x, y, 32.0f, 32.0f)) {
            StartMelee();
            return;
        }
    }
    if (doingMelee) return;
    StartHighFive();
}

// With no hand raised only the bubble is told to go; otherwise frame 2 starts the lowering, which
// RunHighFiveFrames carries to its end.
void TestMarvadiAnim::ReleaseHighFive() {
    if (holdingHighFive) {
        SetFrame(2);
        holdingHighFive = false;
        releasingHighFive = true;
        ChangeFrame();
    }
    HighFiveFeedback::Get().HighFiveBubbleGoesAway(transform());
}

void TestMarvadiAnim::RunHighFiveFrames() {
    const int n = useNewHighFivingFrames ? 1 : 0;
    if (holdingHighFive) {
        frameRate = 0.0334f;
        // Adds a fixed step a call, not a measured time: from -1.5 it takes 60 calls of 0.0334 to
        // pass 0.5.
        highfiveHoldTime += 0.0334f;
        // The bubble shows again about every 2 s while the hand stays up.
        if (highfiveHoldTime > 0.5f) {
            highfiveHoldTime = -1.5f;
            HighFiveFeedback::Get().HighFiveBubbleShown(transform());
        }
        // The old frames count as raised from frame 2, the new ones from frame 1; both are then
        // pinned at 2 while the hand looks for another.
        if (frame() > 1 - n) {
            SetFrame(2);
            if (!highFiveBoost && !highFiveNoBoost) CheckHighFive();
        }
        return;
    }
    if (!releasingHighFive) return;
    frameRate = useNewHighFivingFrames && frame() == 3 ? 0.03334f : 0.0667f;
    // Comes before the end test: with the old frames 4 is also the last frame, and the reset there
    // would clear successfulHighFive first.
    if (frame() == 4 && successfulHighFive) CreateHighFiveEffects();
    // A hand just let go can still connect until frame 2 is past.
    if (frame() <= 2 && !highFiveBoost && !highFiveNoBoost) CheckHighFive();
    if (frame() >= (useNewHighFivingFrames ? 6 : 4)) {
        SetFrame(0);
        frameRate = 0.0667f;
        highFiveNoBoost = false;
        releasingHighFive = false;
        successfulHighFive = successfulHighFiveActiveVek = false;
    }
}

// The side that finds the other hand sends true, while TryConnectHighFive sends false; that flag
// keeps the sounds and the slowing of the world to the active hero.
void TestMarvadiAnim::CheckHighFive() {
    if (highFiveBoost) return;
    const float handX = x + Direction() * (useNewHighFivingFrames ? 10.0f : 8.0f);
    if (!MapUnitEffects::CheckHighFive(playerNum(), handX, y, 16.0f, 8.0f, Direction())) return;
    successfulHighFive = true;
    ReleaseHighFive();
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "HighFiveBoost"), false, true);
}

// Refuses, changing nothing, unless the hand is up and has reached frame 2.
bool TestMarvadiAnim::TryConnectHighFive() {
    if (!holdingHighFive || frame() < 2) return false;
    ReleaseHighFive();
    holdingHighFive = false;
    successfulHighFive = true;
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "HighFiveBoost"), false, false);
    return true;
}

// With the new frames and slow motion allowed, only the shake and the flag happen here: the boost
// and the sounds wait for frame 4, in CreateHighFiveEffects. With the old frames they start at
// once.
void TestMarvadiAnim::HighFiveBoost(bool activeHighFiveCharacter) {
    CameraFeedback::Get().Shake(0.35f, transform().position());
    successfulHighFiveActiveVek = activeHighFiveCharacter;
    if (!LevelAllowsSlowMotion()) {
        // Keeps RunHighFiveFrames from looking for another hand while this one is lowered.
        highFiveNoBoost = true;
        highFiveNoBoostTime = 0.2f;
    } else if (!useNewHighFivingFrames) {
        highFiveBoost = true;
        highFiveBoostTime = kHighFiveBoostTime;
        if (activeHighFiveCharacter) {
            PlayBassDropSoundSound();
            HeroController::HighFiveBoost(kHighFiveBoostTime);
            EffectFeedback::Get().DistortionWobbleLargeRing(x + Direction() * 8.0f, y + 17.0f,
                                                            0.0f);
        }
    }
    if (!useNewHighFivingFrames && activeHighFiveCharacter) {
        PlayHighFiveSound();
        EffectFeedback::Get().BulletPoof(x + Direction() * 8.0f, y + 17.0f);
    }
}

void TestMarvadiAnim::CreateHighFiveEffects() {
    const bool slowMotion = LevelAllowsSlowMotion();
    if (slowMotion) {
        highFiveBoost = true;
        highFiveBoostTime = kHighFiveBoostTime;
    }
    if (successfulHighFiveActiveVek) {
        // Between the two hands: the ring of the slowed world and a poof.
        const float ex = x + Direction() * (useNewHighFivingFrames ? 10.0f : 8.0f);
        const float ey = y + 17.0f;
        if (slowMotion) {
            PlayBassDropSoundSound();
            HeroController::HighFiveBoost(kHighFiveBoostTime);
            EffectFeedback::Get().DistortionWobbleLargeRing(ex, ey, 0.0f);
        }
        PlayHighFiveSound();
        EffectFeedback::Get().BulletPoof(ex, ey);
    }
    // Cleared so that another call at frame 4 does not repeat the effects; the active flag stays
    // until the release ends.
    successfulHighFive = false;
}

// Boosts this hero alone, without slowing the world; time left from an earlier boost is
// overwritten, even if longer.
void TestMarvadiAnim::Boost(float time) {
    highFiveBoost = true;
    highFiveBoostTime = time;
}

void TestMarvadiAnim::SetMeleeType() {
    standingMelee = jumpingMelee = dashingMelee = false;
    if (!useNewKnifingFrames)
        standingMelee = true;
    else if (actionState() == ActionState::Jumping || y > groundHeight + 1.0f)
        jumpingMelee = true;
    else if (left || right)
        dashingMelee = true;
    else if (actionState() == ActionState::ClimbingLadder)
        jumpingMelee = true;
    else
        standingMelee = true;
}

// ---- piloting ----

void TestMarvadiAnim::DischargePilotingUnit(float newX, float newY, float xI_, float yI_,
                                            bool stunPilot) {
    // Brings the pilot back at the given place with 1 health, whatever he had before, and a moment
    // of invulnerability.
    SetInvulnerable(0.1f, false, false);
    SetRenderers(true);
    ActivateGun();
    jumpTime = 0.13f;
    ignoreHighFivePressTime = 0.1f;
    SetEnabled(true);
    pilottedUnit = nullptr;
    health = 1;
    SetSpecialAmmo(SpecialAmmo());
    SetXY(newX, newY);
    yI = yI_;
    // A stunned pilot gets half the sideways speed, both as his own and as blast: 100 gives 50 and
    // 50. Otherwise xI is left as it was and the blast takes the full 100.
    if (stunPilot) {
        xI_ *= 0.5f;
        xI = xI_;
    }
    xIBlast = xI_;
    ShowStartBubble();
    gameObject().SetActive(true);
    stunTime = stunPilot ? 1.0f : 0.0f;
}

void TestMarvadiAnim::StopPlayerBubbles() {
    if (playerNum() < 0) return;
    PlayerBubbleFeedback::Get().PlayerBubblesStopped(transform());
    HighFiveFeedback::Get().HighFiveBubbleStopped(transform());
}
