/*
 * Runs the hugger's jump first, then overwrites its velocity with the lunge's.
 */
#include "enemies/aliens/snake_enemy.hpp"

KAVOX_REGISTER(SnakeEnemy) {}
KAVOX_REGISTER(Enemy) {}

void SnakeEnemy::Jump(bool wallJump) {
    AlienFaceHugger::Jump(wallJump);
    xI = attackJumpXSpeed * transform().localScale().x;
    yI = attackJumpYSpeed;
}
