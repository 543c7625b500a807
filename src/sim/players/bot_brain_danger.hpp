#pragma once
// Blasts about to go off that a bot keeps clear of: a downed suicide soldier
// whose count is running (he blows up where he lies), an enemy's live grenade,
// the explosion run's blasts along the camera's trailing edge.
// The bot steps away until it is out of reach and goes on with its plan.

#include <optional>

struct BotDanger {
    float x = 0.0f, y = 0.0f;
    // How near is too near: the blast's reach and a hero's half width.
    float reach = 0.0f;
};

class BotDangers {
  public:
    // The nearest blast about to go off whose reach holds (x, y), if any.
    static std::optional<BotDanger> Nearest(float x, float y);
    // The way out of the danger's reach: -1 left, 1 right (away from its middle).
    static int WayOut(const BotDanger& danger, float x);
};
