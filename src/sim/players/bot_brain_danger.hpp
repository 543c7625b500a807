#pragma once
// Blasts about to go off that a bot keeps clear of: a downed suicide soldier
// whose count is running (he blows up where he lies), an enemy's live grenade,
// a fireball of the burning sky falling where its cross shows, the explosion
// run's blasts along the camera's trailing edge.
// The bot steps away until it is out of reach and goes on with its plan.
// A demon's flame wall rolls along the ground faster than a hero runs: the bot
// keeps beyond its reach, and jumps a wall that comes at it all the same.

#include <optional>

struct BotDanger {
    float x = 0.0f, y = 0.0f;
    // How near is too near: the blast's reach and a hero's half width.
    float reach = 0.0f;
};

// A flame wall's front rolling toward a hero.
struct FlameFront {
    // Seconds until the front reaches the hero's column.
    float arrival = 0.0f;
    // The way it rolls: -1 left, 1 right.
    int direction = 0;
};

class BotDangers {
  public:
    // How far a demon's flame wall reaches from him: forty flames, three to a
    // column, a little over thirteen columns (213), each flame hurting 12
    // round it, a hero's half width (8) and a cell more.
    static constexpr float kFlameWallReach = 248.0f;
    // A fireball's blast (32) and the fire it leaves round it (41), with a
    // hero's half width and a margin.
    static constexpr float kFireballReach = 41.0f + 8.0f + 16.0f;
    // How near a homing rocket comes before the bot runs from it, beyond its
    // blast: the ring its blast throws (half as far again as the blast) and a
    // hero's half width, with a margin for the ground it gains while the hero
    // turns.
    static constexpr float RocketReach(float blastRange) {
        return 1.5f * blastRange + 8.0f + 16.0f;
    }

    // The nearest blast about to go off whose reach holds (x, y), if any.
    static std::optional<BotDanger> Nearest(float x, float y);
    // The way out of the danger's reach: -1 left, 1 right (away from its middle).
    static int WayOut(const BotDanger& danger, float x);
    // The nearest front of a flame wall on the hero's band of rows that rolls
    // toward (x, y) and will reach it before it dies out.
    static std::optional<FlameFront> FlameWallComing(float x, float y);
};
