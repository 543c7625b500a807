#pragma once
// Where the level-end blasts go off. They harm the ground and the units where
// they fall, so in network play the host alone picks the places (about its own
// screen) and tells every peer; every peer, the host too, sets each one off the
// decision delay after the host's word, on the host's clock, so each blast
// goes off on one frame everywhere. Offline the blast goes off at once where it
// was picked. The component sits on the map's object, made when the first
// blast is picked or heard of.

#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"

class Map;

class LevelEndBlasts : public engine::Behaviour {
    KAVOX_COMPONENT(LevelEndBlasts, engine::Behaviour)

  public:
    // The blasts' routine picked (x, y): set off here offline; in network play
    // the host sends it to every peer (itself too).
    static void Place(Map& map, engine::Vector3 at);
    // From the host, on every peer: a blast at (x, y).
    static void BlastRPC(float x, float y);

    void Update() override;
    // The blasts heard of that have not gone off yet.
    std::size_t Waiting() const { return pending_.size(); }

  private:
    struct Pending {
        decision_time::Pending when;
        engine::Vector3 at;
    };
    // Sets off, in the host's order, the blasts whose moment has come.
    void SetOffDue();
    std::vector<Pending> pending_;
};
