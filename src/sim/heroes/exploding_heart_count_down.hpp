#pragma once
// The mark of the exploding-heart palm strike on its victim: player `playerNum`
// struck it, and it bursts when `countDown` runs out. Only the peer that owns
// the striking hero marks the victim; when the count runs out that peer tells
// every peer, itself too, to blow the heart up, once.

#include "engine/engine.hpp"

class TestMarvadiAnim;

class ExplodingHeartCountDown : public engine::Behaviour {
    KAVOX_COMPONENT(ExplodingHeartCountDown, engine::Behaviour)

  public:
    int playerNum = -1;
    float countDown = 0.7f;

    void Update() override;
    // The burst, on every peer: a huge explosion that hurts units of every side,
    // breaks the ground and sets it alight. Only the peer that owns
    // `damageSender` may ask for it; any other is refused and logged.
    static void Detonate(TestMarvadiAnim* damageSender, engine::Vector3 position);
    // Bursts this peer has set off (for the tests and the debug overlay).
    static int& DetonationsHere();
};
