#pragma once
// The mark of the exploding-heart palm strike on its victim: player `playerNum`
// struck it, and it bursts when `countDown` runs out. The count and the burst
// come with the hero that strikes it.

#include "engine/engine.hpp"

class ExplodingHeartCountDown : public engine::Behaviour {
    KAVOX_COMPONENT(ExplodingHeartCountDown, engine::Behaviour)

  public:
    int playerNum = -1;
    float countDown = 0.7f;
};
