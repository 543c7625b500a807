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

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "net/vantor_stream.hpp"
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

    // The extraction helicopter's wait for the players as a joiner takes it
    // with the taken last checkpoint in the join sync: still waiting for the
    // host's word, the word given and held until its moment (a double of the
    // host's word, or flying in; and how long it has waited (a float), for
    // the title a long wait shows. Flying in, its flight as it stands: where
    // it is and how fast it moves, where it steers to, how hard it steers,
    // its sway's count, how long before it moves (floats) and what it does
    // (landing, taking off, flying straight or crashing: a byte).
    static constexpr std::uint8_t kWaitsForTheWord = 0, kWordHeld = 1, kFlyingIn = 2;
    struct ExtractionJoin {
        std::uint8_t stage = 0;
        double at = 0.0;
        float waited = 0.0f;
        float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, targetX = 0.0f, targetY = 0.0f;
        float movementM = 0.0f, sinCounter = 0.0f, arriveDelay = 0.0f;
        std::uint8_t flight = 0;
        template <class F>
        void Fields(F& f) {
            f("stage", stage);
            f("at", at);
            f("waited", waited);
            if (stage != kFlyingIn) return;
            f("x", x);
            f("y", y);
            f("xI", xI);
            f("yI", yI);
            f("targetX", targetX);
            f("targetY", targetY);
            f("movementM", movementM);
            f("sinCounter", sinCounter);
            f("arriveDelay", arriveDelay);
            f("flight", flight);
        }
    };
    // The host's: how its newest extraction helicopter waits.
    static void PackExtractionJoinState(VantorStream& stream);
    // The joiner's, for the helicopter its join sync called down (none: read
    // and left): it waits for the host's word as every peer does, holds a word
    // given as the host holds it, to the same moment of the host's clock (no
    // later than the decision delay past that clock as this peer reads it), or
    // flies in now from where the host's stands, as the host's moves. A stage
    // or flight of another byte, or a moment or flight that is not finite,
    // refuses the state; the wait is kept within the players' longest, and
    // the flight within a bound of the level.
    static void UnpackExtractionJoinState(VantorStream& stream, Helicopter* heli);

    void LateUpdate() override;
    std::size_t Waiting() const { return held_.size(); }

  private:
    struct Held {
        decision_time::Pending when;
        Word word;
    };
    static void Enter(const Word& word);
    // Holds `held` on this peer until its moment.
    static void Hold(Map& map, const Held& held);
    // A joiner's helicopter takes the host's flight.
    static void FlyOnFromJoin(const ExtractionJoin& join, Helicopter& heli);
    // Enters, in the host's order, the words whose moment has come.
    void EnterDue();
    std::vector<Held> held_;
};
