#pragma once
// What an enemy brain asks about the players' heroes: whether one is in sight
// along a direction, which is nearest within a box, whether any is near. Heroes
// are the living units of the level whose player numbers are the four slots.
// A small seam until the players' own queries for enemies arrive.

struct SeenPlayer {
    int playerNum = -1;
    float x = 0.0f, y = 0.0f;
};

namespace ai_player_queries {

// A living hero lies on the `direction` side of (x, y) (the sign of the
// horizontal offset), within rangeX horizontally and rangeY vertically of
// its aim height, with no ground or fragile block between the eye (x, y + 8)
// and it. The nearest such hero horizontally.
bool CanSeePlayer(float x, float y, int direction, int rangeX, int rangeY, SeenPlayer& seen);
// The hero nearest (x, y) by horizontal distance within the box, cover or not.
bool GetNearestPlayer(float x, float y, float rangeX, float rangeY, SeenPlayer& seen);
bool IsPlayerNearby(float x, float y, float rangeX, float rangeY);
// The position of the player's living hero, if it has one.
bool PlayerPosition(int playerNum, float& x, float& y);

}  // namespace ai_player_queries
