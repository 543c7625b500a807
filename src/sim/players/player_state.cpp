// The packed states a joining or resyncing peer receives: the hero
// controller's (from the host) and each player's (from the slot's owner).

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

// The host's round: where the heroes start (sent twice, the first copy unused),
// whether the heroes have been let go, when the round began and the checkpoint.
struct RoundState {
    engine::Vector2 checkPointStart{};
    bool veksHaveBeenReleased = false;
    float beginRoundAtTimeStamp = 0.0f;
    bool timeStampSet = false;
    engine::Vector2 checkPoint{};
    std::int32_t checkPointID = 0;
    template <class F>
    void Fields(F& f) {
        f("checkpoint", checkPointStart);
        f("release flag", veksHaveBeenReleased);
        f("start time", beginRoundAtTimeStamp);
        f("start time flag", timeStampSet);
        f("checkpoint", checkPoint);
        f("checkpoint id", checkPointID);
    }
};

// A player's lives, its hero and whether it has yet to be deployed, and the
// hero kind its record names: the kind, the moment on the owner's clock it is
// (or was) named at, whether it had one, the kind before it and whether the
// owner still waits for that moment.
struct PlayerState {
    std::int32_t lives = 0;
    engine::Object* character = nullptr;
    bool firstDeployment = false;
    HeroType heroKind = HeroType::None;
    double heroKindAt = 0.0;
    bool heroKindTimed = false;
    HeroType heroKindBefore = HeroType::None;
    bool heroKindWaits = false;
    template <class F>
    void Fields(F& f) {
        f("lives", lives);
        f.Object("character", character);
        f("deployment flag", firstDeployment);
        f("hero kind", heroKind);
        f("hero kind moment", heroKindAt);
        f("hero kind moment flag", heroKindTimed);
        f("hero kind before", heroKindBefore);
        f("hero kind wait flag", heroKindWaits);
    }
};

// What only the join sync carries of the host's controller: the slot tables as
// the host keeps them (who plays, on which controller, from which peer, under
// which name, and whom each bot follows) and whether the start countdown is
// over. A peer that joins a running level finds no join screen to send them.
struct JoinSlots {
    std::vector<bool> playersPlaying;
    std::vector<std::int32_t> playerControllerIDs;
    std::vector<PID> PIDS;
    std::vector<std::string> names;
    std::vector<std::int32_t> botLeaders;
    bool countdownFinished = false;
    template <class F>
    void Fields(F& f) {
        f("playersPlaying", playersPlaying);
        f("playerControllerIDs", playerControllerIDs);
        f("PIDS", PIDS);
        f("names", names);
        f("botLeaders", botLeaders);
        f("countdown flag", countdownFinished);
    }
};

constexpr const char* kWhose = "a players'";
constexpr std::size_t kMaxName = 64;

}  // namespace

VantorStream& HeroController::PackState(VantorStream& stream) {
    const engine::Vector2 start = Slots().checkPointStart;
    PackStateFields(stream, RoundState{start, veksHaveBeenReleased, beginRoundAtTimeStamp,
                                       timeStampSet, start, Slots().currentCheckPointID});
    if (Registry::InJoinSyncStates()) {
        const PlayerSlots& t = Slots();
        JoinSlots j;
        j.playersPlaying.assign(t.playersPlaying.begin(), t.playersPlaying.end());
        j.playerControllerIDs.assign(t.playerControllerIDs.begin(), t.playerControllerIDs.end());
        j.PIDS.assign(t.PIDS.begin(), t.PIDS.end());
        j.names.assign(t.names.begin(), t.names.end());
        j.botLeaders.assign(t.BotBrainLeader.begin(), t.BotBrainLeader.end());
        j.countdownFinished = t.isCountdownFinished;
        PackStateFields(stream, std::move(j));
    }
    return NetworkObject::PackState(stream);
}

VantorStream& HeroController::UnpackState(VantorStream& stream) {
    const RoundState s = UnpackStateFields(stream, RoundState{}, StateRead::Refuse, kWhose);
    std::optional<JoinSlots> j;
    if (Registry::InJoinSyncStates()) {
        j = UnpackStateFields(stream, JoinSlots{}, StateRead::Refuse, kWhose);
        // A table of another length is refused whole, never indexed.
        if (j->playersPlaying.size() != kSlots || j->playerControllerIDs.size() != kSlots ||
            j->PIDS.size() != kSlots || j->names.size() != kSlots || j->botLeaders.size() != kSlots)
            throw WireError("the host's slot tables have another length");
    }
    if (s.veksHaveBeenReleased) SetVeksReleased(true);
    beginRoundAtTimeStamp = s.beginRoundAtTimeStamp;
    timeStampSet = s.timeStampSet;
    SetCheckPointInternal(s.checkPoint, s.checkPointID);
    // A joiner of a running level takes the host's checkpoint before its own
    // level starts, which put the place back to the level's start and kept
    // the host's number (its heroes came in at the start beside another
    // peer's checkpoint).
    if (j && !Connect::IsHost()) checkPointFromJoin = true;
    // A peer that joins the running level takes the host's slots, so its copy
    // of every player takes its slot at once (not after a round trip of its
    // own player's join), and the host's countdown: one that is over does not
    // run again from this peer's start. Only a slot the host gives a peer is
    // taken: one free there says nothing a peer that came through the join
    // screen with the host does not know.
    if (j && !Connect::IsHost()) {
        PlayerSlots& t = Slots();
        for (int i = 0; i < kSlots; ++i) {
            if (!j->PIDS[i].present() || j->PIDS[i] == PID::NoID()) continue;
            const bool playing = j->playersPlaying[i];
            t.PIDS[i] = j->PIDS[i];
            t.playerControllerIDs[i] = j->playerControllerIDs[i];
            std::string& name = j->names[i];
            if (name.size() > kMaxName) name.resize(kMaxName);
            t.names[i] = std::move(name);
            t.UseBotBrain[i] = playing && j->playerControllerIDs[i] >= kBotControllerBase;
            const std::int32_t leader = j->botLeaders[i];
            t.BotBrainLeader[i] = PlayerSlots::IsSlot(leader) ? leader : -1;
            SetIsPlaying(i, playing);
        }
        if (j->countdownFinished) SetCountdownFinished(true);
    }
    return NetworkObject::UnpackState(stream);
}

VantorStream& Player::PackState(VantorStream& stream) {
    PlayerState s{Lives(), character.get(), firstDeployment};
    // On the owner the moment is on its own clock, the one the others read.
    s.heroKind = heroKindWaiting_ ? heroKindPending_ : heroType;
    s.heroKindAt = heroKindWaiting_ ? heroKindAt_ : heroKindNamedAt_;
    s.heroKindTimed = heroKindWaiting_ || std::isfinite(heroKindNamedAt_);
    s.heroKindBefore = heroKindWaiting_ ? heroType : heroKindBefore_;
    s.heroKindWaits = heroKindWaiting_;
    PackStateFields(stream, std::move(s));
    return NetworkObject::PackState(stream);
}

VantorStream& Player::UnpackState(VantorStream& stream) {
    const PlayerState s = UnpackStateFields(stream, PlayerState{}, StateRead::Refuse, kWhose);
    lives = std::max(0, static_cast<int>(s.lives));
    if (Registry::InJoinSyncStates()) livesFromJoinState_ = true;
    auto* hero = dynamic_cast<TestMarvadiAnim*>(s.character);
    // Only a hero of this player's own peer becomes its character.
    if (hero == nullptr || hero->Owner() == Owner()) character = engine::Ref<TestMarvadiAnim>(hero);
    firstDeployment = s.firstDeployment;
    if (!IsMine())
        TakeHeroKind(s.heroKind, s.heroKindTimed, s.heroKindAt, s.heroKindBefore, s.heroKindWaits);
    return NetworkObject::UnpackState(stream);
}
