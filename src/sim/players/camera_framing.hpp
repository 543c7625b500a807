#pragma once
// What the camera follows: the centre of the box around every framed hero, grown
// by extra follow targets (a boss in a fight, a remote-controlled car) that still
// fit on one screen with them, with its own answers while the level ends on the
// helicopter and just after the last hero died (the players' hold timer, set to
// 0.7 s when every hero has died while a life is left: the view holds still a
// moment before it moves to the respawn). Also whether a hero stuck below
// the screen may be put back on it now.
//
// The state is the hero manager's (one set per engine), reset with the level.

#include <array>
#include <vector>

#include "engine/engine.hpp"

struct HeroCameraFraming {
    struct State {
        engine::Vector3 lastCameraFollowPos;
        float timeSinceFinish = 0;
        std::vector<engine::Ref<engine::Transform>> extraFollowPositions;
        bool wasFollowingExtra = false;
        float repositionDelay = 0;
        // Per slot: a transform framed in place of the player's hero for a while.
        std::array<engine::Ref<engine::Transform>, 4> playerTemporaryTarget;
        // Whether the players' HUDs are shown (the scroll arrows show with them).
        bool mustShowHUDS = true;
    };
    static State& S();
    // A new level: the finish clock and the extra-target memory start again.
    static void Reset();

    // Writes the point to follow into pos (the caller's point, in and out) and
    // answers whether there is one.
    static bool GetGetFollowPosition(engine::Vector3& pos);
    // Whether a point joins the box without making it wider (or taller) than the
    // screen less the buffer.
    static bool CanFollow(engine::Vector3 other, float minX, float maxX, float minY, float maxY,
                          float requiredBuffer);
    static void AddToExtents(engine::Vector3 pos, float& minX, float& maxX, float& minY,
                             float& maxY);
    static void TryFollow(engine::Transform* trans);
    static void StopFollowing(engine::Transform* trans);
    static void AddTemporaryPlayerTarget(int playerNum, engine::Transform* target);
    static void RemoveTemporaryPlayerTarget(int playerNum);
    static bool CanLookForReposition();
    // Counts the reposition delay down (the hero manager's frame step).
    static void Tick(float clampedDeltaTime);

    // Whether the level ended with a living hero aboard the extraction
    // helicopter (the camera may then follow it past the map's right edge).
    static bool IsHelicopterVictory();
    static bool HudsShown() { return S().mustShowHUDS; }
};
