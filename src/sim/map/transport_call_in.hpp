#pragma once
// The level's way in (the drop-off helicopter, the truck, the entry portal) as
// the host calls it in. In network play the host's word reaches every peer at
// a moment of its own, so every peer, the host too, holds the word and enters
// the way in the decision delay after the host gave it, on the host's clock:
// it comes in on one frame everywhere. Offline it enters at once. The
// component sits on the map's object, made when the first word is heard.
// Called in, a way in waits for the players; in network play it sets off on
// the host's second word, held and run the same way, so its flight or drive
// starts on one frame everywhere too. The extraction helicopter, called down
// at the level's end, waits for the players the same way and flies in on the
// same word.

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
        // The word to set off, rather than to come in.
        bool setOff = false;
        // The word that the level's extraction helicopter, called down and
        // waiting for the players, flies in (a word to set off).
        bool extraction = false;
    };
    // The word being run, on this peer: entered now offline, held until its
    // moment in network play.
    static void Heard(Map& map, const Word& word);
    // Whether a word calling this way in is held, not yet entered.
    static bool Holds(bool byHelicopter, bool byPortal);
    // Whether a way in that was called in and waits for the players sets off
    // now. Offline: once every player has spawned here, or the wait (`waited`,
    // `announced`: HeroController::WaitedForAllPlayers) ran out. In network play
    // only on the host's word: the host gives it once (`told`), when every
    // player has spawned as it sees it or its wait ran out, and every peer, the
    // host too, sets off once the word's moment has come (`heard`). Each
    // peer's own count of the players decides nothing there, as they spawn on
    // each peer when their owner's load reaches it. `extraction`: the word is
    // the extraction helicopter's (SetOffExtractionRPC).
    static bool MaySetOff(bool byHelicopter, bool byPortal, float& waited, bool& announced,
                          bool& told, bool heard, bool extraction = false);
    // The host's word that the level's extraction helicopter, called down and
    // waiting for the players, flies in: every peer, the host too, holds it as
    // the way in's word and sets each peer's newest extraction helicopter off
    // at its moment.
    static void SetOffExtractionRPC();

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
