#pragma once
// The world hash printed for comparing runs and peers (rules/world_hash.hpp).
//
// A run of fixed frames prints it every second of the run. In network play
// every peer steps its own frames at the pace of real time, so the peers share
// no frame count: each prints it once a second of the level's own time, the
// level timer every peer keeps (a joiner takes the running level's timer from
// the host), on the first frame that timer reaches the second:
//
//   world level NAME            (as a level begins, and again at every level)
//   world second N hash H
//
// In that form the hash's timer counts whole seconds, so the fraction of a
// frame by which two peers cross the second does not show.
//
// There a unit that sends its states (a player's hero) is hashed from the
// state its owner sent for that second, not from the copy a peer shows: each
// peer shows another's unit from its owner's states a little behind the
// owner's clock, by its own interpolation delay, so no two copies stand in one
// place at one moment. The unit's item is its kind, player, health (but for
// a hero's, which its states carry) and whether it is destroyed, as this
// peer's copy has them, then the last state its owner sent stamped at or
// before the second on the owner's clock (the owner's level zero, which each
// peer tells the others, plus the second): its stamp and the hash of its
// values. States travel unreliably, so the owner's log sends the batch that
// stands for each of its whole seconds (the last before the first state past
// it) once more, reliably. The line waits until a later state of the unit has
// come (its owner's next, a twelfth of a second on) and the one that stands
// for the second is sure (sent from here, or come again), or a second and a
// half at most, and the lines keep their order.
//
// A unit that sends no states is hashed as it stood at the whole second
// itself, not on the frame after it: each peer crosses the second on a frame
// of its own, up to a frame past it, and a walking unit moves, or an
// animation steps, within that frame on some peers only. Its place is the
// place between its last frame's and this one's at the second, and its
// animation frame the one before this frame's step when the step came after
// the second (a character's counter counts the level's time in network play,
// so the moment of its step is known). A character on its brain's orders
// plays them on each copy shifted from the level's time by the part of a
// frame that copy's frame came past their moment (and what its timer moved
// since beyond its frames), so it is read at its own moment of the second,
// the level's time less that shift: between the two frames whose own moments
// came before and after the second, the earlier frame for a copy ahead of the
// level's time (read then), a later one for a copy behind (its line waits for
// that frame, a second and a half at most, or takes it as it stood when the
// line was made if it goes first).
//
// A player's hero's shot in network play is its owner's word (the moment, the
// place and the speed it left with), which each other peer makes when its
// reading of the owner's clock reaches that moment, advanced by how far past
// it the reading stands: each peer's shots of a hero stand on its own delayed
// view of the owner. Such a shot is hashed as it stood on that view at the
// owner's moment of the second: its place between the two frames whose view
// came before and after that moment (or back from the first, for a copy made
// after it). The line waits until this peer's view of every hero's owner is
// past that moment (by 0.05 s, for a word sent at the end of its frame), or a
// second and a half at most; a shot fired after the moment, or one its owner
// tells ended at or before it, is left out (a copy here that ended a little
// before the owner's is carried on along its speed from its last frame).
// A hero's own grenade in network play is its owner's word too, and is
// hashed so, its fuse with its place.
//
// A decided hit on a block or a doodad lands on each peer's first frame at or
// past its moment (the decider's clock, or each peer's reading of it), so one
// whose moment is just after a whole second lands on the frame that crosses
// the second on some peers and on the next frame on others. The ground, the
// doodads, the pickups, the cages and the tallies are hashed as they stood
// before the first hit of that frame whose moment came after the second.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/ref.hpp"
#include "rules/world_hash.hpp"

struct State;
class Player;

namespace engine {
class Engine;
}

namespace app {

// One line of the hash log for `second`, and with `parts` the parts and their
// items below it.
void PrintWorldHash(engine::Engine& engine, long second, bool parts, bool wholeSecondTimer);

class LevelHashLog {
  public:
    // Where the lines go (standard output without it), each with its newline.
    using Output = std::function<void(const std::string& lines)>;
    LevelHashLog(engine::Engine& engine, bool parts, Output output = {});
    ~LevelHashLog();
    LevelHashLog(const LevelHashLog&) = delete;
    LevelHashLog& operator=(const LevelHashLog&) = delete;
    // After every frame: prints the second the level timer reached, if new,
    // and the seconds before it whose owners' states have come.
    void AfterFrame();

  private:
    // A unit hashed from its owner's state for the second.
    struct Sample {
        std::uint64_t key = 0;
        std::uint8_t owner = 0;
        std::string head;
        bool late = false;  // came here after the line was made
    };
    // A unit on its brain's orders whose own moment (see UnitMoment) had not
    // reached the second when the line was made: its item waits for the
    // frame it does, or for `fallback` (as it stood then) if it goes first.
    struct Waiting {
        std::uint64_t key = 0;
        std::string fallback;
    };
    struct Pending {
        long second = 0;
        std::vector<WorldHashPart> parts;  // with their items; the samples not among them
        std::vector<Sample> samples;
        std::vector<Waiting> waiting;
        // Every unit here as the line was made, however it is read.
        std::set<std::uint64_t> present;
        // Each hero owner's moment of the second on its clock (none: unknown).
        std::map<std::uint8_t, std::optional<float>> shotMoments;
        float giveUpAt = 0.0f;  // this peer's clock
        // Each slot as the line was made, in network play: its head, its
        // player's lives and kind then (-1 without one), whether the tables
        // said it is played, and the player.
        struct SlotAt {
            std::string head;
            int lives = -1, kind = -1;
            bool playing = false, hadPlayer = false;
            engine::Ref<Player> player;
        };
        std::vector<SlotAt> slots;
    };
    // The sampled units' items, or none while a state is still to come (always
    // some when `force`).
    std::optional<std::vector<std::string>> SampleItems(const Pending& p, bool force);
    // The slot tables' items at the second. A slot's hero kind is named on
    // every peer as its reading of the owner's clock reaches a moment, each
    // on a frame of its own, so it is read at the owner's moment of the
    // second; a player this peer had not yet for a slot its tables say is
    // played is the one that came since (the line waited for what each
    // owner made before its second: TakeLateUnits).
    std::vector<std::string> SlotItems(const Pending& p) const;
    // Takes into the samples the units another peer sends states of that
    // came here after the line was made; false while an owner's batch for the
    // second may still bring one (never when `force`).
    bool TakeLateUnits(Pending& p, bool force);
    // The items of the heroes' shots at each owner's moment, or none while a
    // view has not passed it (always some when `force`).
    std::optional<std::vector<std::string>> ShotItems(const Pending& p, bool force);
    void RememberShots();
    // This peer has asked the host for its join sync and the host's
    // completion call is still to come.
    static bool WaitsForHostsJoinSync();
    void PrintSettled(bool force);
    void Emit(const std::string& lines);

    engine::Engine& engine_;
    bool parts_;
    Output output_;
    bool levelLoaded_ = false;
    bool zeroAnnounced_ = false;
    std::optional<long> next_;  // the next second to print in this level
    // How many times the level's time was taken from the host, as this
    // level's last frame saw it (none: no frame of it seen yet).
    std::optional<int> timesTaken_;
    std::deque<Pending> pending_;
    // Each synced object's states seen here (sent or taken), in stamp order:
    // stamp, hash, and whether it is sure (sent from here, or come in a batch
    // its owner sent again); and when this peer saw the last (an object that
    // has sent nothing for a while is forgotten).
    struct SeenState {
        float stamp = 0.0f;
        std::uint64_t hash = 0;
        bool sure = false;
    };
    struct Seen {
        std::deque<SeenState> states;
        float lastSeen = 0.0f;
    };
    std::map<std::uint64_t, Seen> states_;
    // The stamps of the batches each owner sent again, the latest last.
    std::map<std::uint8_t, std::deque<float>> sentAgain_;
    // The stamp of the last state this peer sent: when the next one is past
    // one of this peer's whole seconds, the batch before it stands for that
    // second and goes to the others once more, reliably.
    std::optional<float> lastSent_;
    void NoteState(const State& s, bool sent);
    // Whether `owner` sent a batch again for its moment `at` (of a second).
    bool SentAgainFor(std::uint8_t owner, float at) const;
    // Each unit with a network id as it stood after the last frame, and its
    // own moment then.
    struct Stood {
        float x = 0.0f, y = 0.0f;
        int frame = 0;
        float moment = 0.0f;
    };
    std::map<std::uint64_t, Stood> stood_;
    // The items of the units whose own moment passed a whole second on a
    // frame of theirs, by the second (a unit ahead of the level's time on
    // its orders passes it before the line is made, one behind after).
    std::map<long, std::map<std::uint64_t, std::string>> unitsRead_;
    // The items of the units waiting for their moment, or none while one
    // still may come (always some when `force`).
    std::optional<std::vector<std::string>> WaitingItems(const Pending& p, bool force);
    // Each hero's shot of its owner's word (by hero and the owner's count) as
    // it stood after each frame here: the moment on the owner's clock its
    // place stood for (the moment it was made for, and the steps it took
    // since), its place and speed.
    struct ShotAt {
        float moment = 0.0f, x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    };
    struct ShotSeen {
        std::uint8_t owner = 0;
        float firedAt = 0.0f;
        std::string kind;
        int playerNum = 0, damage = 0;
        std::vector<ShotAt> at;
        bool gone = false;
        // How far past its last place a gone shot may be carried on along its
        // speed: a little, or for a copy gone before any frame of it was seen,
        // as far as this peer's view then stood past the moment of firing.
        float carried = 0.0f;
    };
    std::map<std::pair<std::uint64_t, std::uint32_t>, ShotSeen> shots_;
    // The copies of shots made here since the last frame, as they were made
    // at the owner's place and moment of firing: the only sight of one that
    // ends before its first frame is over.
    std::map<std::pair<std::uint64_t, std::uint32_t>, ShotSeen> madeShots_;
    void NoteShotCopy(Projectile& copy);
    // Each word owner's clock when its level timer stood at zero, as last
    // known here (an owner that left takes its announcement with it): a shot
    // whose word passed to its firer's new owner has its moments moved onto
    // the new owner's clock by the difference.
    std::map<std::uint8_t, float> zeros_;
    // Each hero's grenade of its owner's word, kept as its shots are, with
    // its fuse and its steps after each frame.
    struct GrenadeAt {
        float moment = 0.0f, x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, life = 0.0f;
        int steps = 0;
    };
    struct GrenadeSeen {
        std::uint8_t owner = 0;
        float firedAt = 0.0f;
        std::string kind;
        int playerNum = 0;
        std::vector<GrenadeAt> at;
        bool gone = false;
    };
    std::map<std::pair<std::uint64_t, std::uint32_t>, GrenadeSeen> grenades_;
    void RememberGrenades();
    // The items of the heroes' grenades at each owner's moment (the shots'
    // moments, once ShotItems has found them known).
    std::vector<std::string> GrenadeItems(const Pending& p);
    std::optional<float> stoodAt_;
    // Remembers how each unit stands after this frame, and reads those whose
    // own moment passed a whole second in it.
    void RememberUnits(float levelTime);
    // The item of `u` at its own moment `second`, its moment now `moment`,
    // where it stood on the frame before at `before`.
    static std::string UnitItemAt(Unit& u, const Stood& before, float moment, float second);
    // The world before a held hit of the frame that may cross the next
    // second, by how far past its moment the hit landed (earliest moment
    // first); cleared after every frame.
    struct BeforeHit {
        double past = 0.0;
        std::vector<WorldHashPart> parts;
    };
    std::vector<BeforeHit> beforeHits_;
    void BeforeHeldHit(double past);
    // The parts the hits changed as they stood before the first hit whose
    // moment came after `second` (the level's time `now`).
    static void TakeWorldBeforeLaterHits(const std::vector<BeforeHit>& before,
                                         std::vector<WorldHashPart>& parts, long second, float now);
};

}  // namespace app
