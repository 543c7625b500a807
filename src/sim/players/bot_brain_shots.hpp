#pragma once
// Shots a bot sees coming and gets out of the way of, as a player does: an
// enemy's shot flying at the hero along a clear line, about to meet him. Where
// the ground falls away right behind him (away from the shooter), the bot
// steps back down behind the edge, under the shot's line; otherwise it
// jumps just in time for the shot to pass under its feet. A shot that passes
// over the hero's head as he stands, or that the ground stops first, is left
// alone (a jump would only lift him into the first). Ducking keeps no shot off:
// a ducking hero is hit as a standing one (only his head lowers, for ceilings).

#include <optional>

class TestMarvadiAnim;

struct ShotComing {
    // Seconds until the shot meets the hero's body, and until it has gone through.
    float arrival = 0.0f, passed = 0.0f;
    // Its height over the hero's feet when it meets him.
    float height = 0.0f;
    // The side it comes from: -1 left, 1 right.
    int from = 0;
    // The shot's size (it hits what is that near its middle).
    float size = 0.0f;
};

class BotShots {
  public:
    // How soon a shot must be about to meet the hero for the bot to mind it.
    static constexpr float kWarning = 0.5f;
    // How deep a drop it steps down for cover at most, in cells.
    static constexpr int kCoverDepth = 3;

    // The soonest enemy shot about to hit the hero where he stands.
    static std::optional<ShotComing> Coming(const TestMarvadiAnim& hero);
    // How far the hero's feet must rise for the shot to pass under him.
    static float RiseToClear(const TestMarvadiAnim& hero, const ShotComing& shot);
    // Seconds a jump takes to lift the hero's feet by `rise`; below 0 when it
    // never lifts them that high.
    static float LiftTime(const TestMarvadiAnim& hero, float rise);
    // Where the hero stands out of the shot's line, in the column behind him
    // (within a cell) below the edge he stands on, when he can get down there
    // before it comes: the middle of that column.
    static std::optional<float> Cover(const TestMarvadiAnim& hero, const ShotComing& shot);
};
