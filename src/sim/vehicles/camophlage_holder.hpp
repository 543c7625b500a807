#pragma once
// A cover of leaf sprites laid over a hidden vehicle. Revealed, it falls away
// from the top down, one leaf every 0.06 s after the delay, with a rustle on
// every second leaf and two bursts of leaf bits for each; when the last leaf
// is gone the cover switches itself off. Looks only: every peer reveals its
// own cover when it sees the vehicle's brain alerted.

#include <string>
#include <vector>

#include "engine/engine.hpp"

class Shrapnel;
namespace engine {
class SpriteSM;
}

class CamophlageHolder : public engine::Behaviour {
    KAVOX_COMPONENT(CamophlageHolder, engine::Behaviour)

  public:
    // The leaves, highest first.
    std::vector<engine::Ref<engine::SpriteSM>> sprites;
    engine::Ref<Shrapnel> leafBit1, leafBit2;
    float leafCounter = 0.0f;
    bool revealing = false;
    int revealIndex = 0;
    float revealDelay = 0.0f;
    // The rustle, by clip name.
    std::string hitSound = "camouflage_rustle";
    // Leaves this cover has dropped (the tests read it).
    int leavesDropped = 0;

    void Awake() override;
    void Update() override;
    void Reveal(float delay);

    // Orders leaves highest first by the exchange pass the cover has always
    // used (leaves at one height keep the order it leaves them in).
    static void SortHighestFirst(std::vector<engine::Ref<engine::SpriteSM>>& leaves);
};

// Drops the cover over a vehicle when the vehicle's brain becomes alerted,
// 0.6 s later (on every peer: the brain's state reaches them all).
class CamophlageRevealOnAlert : public engine::Behaviour {
    KAVOX_COMPONENT(CamophlageRevealOnAlert, engine::Behaviour)

  public:
    engine::Ref<CamophlageHolder> cover;
    float delay = 0.6f;
    bool revealed = false;
    void Update() override;
};
