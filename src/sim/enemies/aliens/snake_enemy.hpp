#pragma once
// The jungle snake: a face-hugger in all but looks, whose every jump is a
// lunge: at once forward at the hugger's attack speed along its facing and up
// at its attack rise, wall jumps too. It comes out of a snake nest (the alien
// spawner for snakes) or a level's cell for it.

#include "units/face_hugger.hpp"

class SnakeEnemy : public AlienFaceHugger {
    KAVOX_COMPONENT(SnakeEnemy, AlienFaceHugger)

  public:
    void Jump(bool wallJump) override;
};

// An empty enemy component: it marks nothing and does nothing, on waking or
// after.
class Enemy : public engine::Behaviour {
    KAVOX_COMPONENT(Enemy, engine::Behaviour)
};
