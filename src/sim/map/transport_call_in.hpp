#pragma once
// The level's way in (the drop-off helicopter, the truck, the entry portal) as
// the host calls it in. In network play the host's word reaches every peer at
// a moment of its own, so every peer, the host too, holds the word and enters
// the way in the decision delay after the host gave it, on the host's clock:
// it comes in on one frame everywhere. Offline it enters at once. The
// component sits on the map's object, made when the first word is heard.

#include <optional>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "vehicles/helicopter_kinds.hpp"

class Map;

class TransportCallIn : public engine::Behaviour {
    KAVOX_COMPONENT(TransportCallIn, engine::Behaviour)

  public:
    // What the host's word says: where the way in goes, which way in, and for
    // the helicopter the view a deathmatch fly-by goes by.
    struct Word {
        engine::Vector3 start{};
        bool byHelicopter = false, byPortal = false;
        std::optional<Helicopter::View> view;
    };
    // The word being run, on this peer: entered now offline, held until its
    // moment in network play.
    static void Heard(Map& map, const Word& word);
    // Whether a word for this way in is held, not yet entered.
    static bool Holds(bool byHelicopter, bool byPortal);

    void LateUpdate() override;
    std::size_t Waiting() const { return held_.size(); }

  private:
    struct Held {
        decision_time::Pending when;
        Word word;
    };
    static void Enter(const Word& word);
    // Enters, in the host's order, the words whose moment has come.
    void EnterDue();
    std::vector<Held> held_;
};
