#pragma once
// What the rest of the game asks of the players: is one alive, where is its
// hero, which one is nearest to a point, is one inside a box around a point, can
// one be seen from a point, and on which side of it one stands. Every peer
// answers from its own copy of the heroes; nothing here changes state but the
// out arguments. Slots are scanned 0 to 3; a box test is inclusive unless its
// note says otherwise; a hero exactly at x counts as lying to the right.

#include "engine/engine.hpp"

class PlayerQueries {
  public:
    static bool PlayerIsAlive(int playerNum);
    static bool PlayerIsNotInStealth(int playerNum);
    static bool PlayerIsInvulnerable(int playerNum);
    // Leaves xPos and yPos as they were when the player is dead or hidden.
    static void GetPlayerPos(int playerNum, float& xPos, float& yPos);
    // (-1000, -1000, -1000) when the player is dead or hidden.
    static engine::Vector3 GetPlayerPos(int playerNum);
    static engine::Transform* GetPlayerTransform(int playerNum);
    // A negative number means the first living hero; zero without a hero.
    static engine::Vector3 GetPlayerPosition(int playerNum);

    static engine::Vector3 GetNearestPlayerPos(float x, float y, int& playerNum);
    static engine::Vector3 GetNearestPlayerPos(float x, float y);
    // The last slot in the box, or -1.
    static int GetNearestPlayer(float x, float y, float xRange, float yRange);
    // The slot nearest by |dx| + |dy| strictly inside the box, or -1.
    static int GetActualNearestPlayer(float x, float y, float xRange, float yRange);
    // Replaces currentNearest by a nearer slot strictly inside the box.
    static bool GetNearestPlayer(float x, float y, float xRange, float yRange, int& currentNearest);
    static bool IsAnotherPlayerNearby(int currentPlayerNum, float x, float y, float xRange,
                                      float yRange);
    static bool IsPlayerNearby(float x, float y, float xRange, float yRange);
    static bool IsPlayerNearby(float x, float y, int xDirection, float xRange, float yRange);
    static bool IsPlayerNearby(float x, float y, float xRange, float yRange, float& playerX,
                               float& playerY, int& seenPlayer);
    // Keeps seenPlayerNum while that player is still in the box.
    static bool IsPlayerNearby(float x, float y, int xDirection, float xRange, float yRange,
                               int& seenPlayerNum);
    // One slot's test; on success xRange becomes the signed offset dx.
    static bool IsPlayerNearby(int playerNum, float x, float y, int xDirection, int yDirection,
                               float& xRange, float yRange, float& targetX, float& targetY);

    static bool GetRandomPlayerPos(float& xPos, float& yPos, int& playerNum);
    static engine::Vector3 GetRandomPlayerPos();
    static int GetRandomPlayerPlaying();

    static bool IsPlayerThisWay(int playerNum, float x, float y, int xDirection);
    static bool IsPlayerThisWay(float x, float y, int xDirection);
    static bool IsPlayerThisWay(float x, float y, int xDirection, int& seenPlayerNum);

    // The looks: a hero in the box whose line of sight from the eye (6 above
    // the point) is clear of the ground.
    static bool CanSeePlayer(float x, float y, int xDirection, int yDirection, float xRange,
                             float yRange, int& seenPlayerNum);
    static bool CanSeePlayer(float x, float y, int xDirection, float xRange, float yRange,
                             int& seenPlayerNum) {
        return CanSeePlayer(x, y, xDirection, 0, xRange, yRange, seenPlayerNum);
    }
    static bool CanSeePlayer(float x, float y, float xRange, float yRange, int& seenPlayerNum);
    static bool CanSeePlayer(int lookForPlayerNum, float x, float y);
};
