// The packed states a joining or resyncing peer receives: the hero
// controller's (from the host) and each player's (from the slot's owner).

#include <algorithm>

#include "net/state_fields.hpp"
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

// A player's lives, its hero and whether it has yet to be deployed.
struct PlayerState {
    std::int32_t lives = 0;
    engine::Object* character = nullptr;
    bool firstDeployment = false;
    template <class F>
    void Fields(F& f) {
        f("lives", lives);
        f.Object("character", character);
        f("deployment flag", firstDeployment);
    }
};

constexpr const char* kWhose = "a players'";

}  // namespace

VantorStream& HeroController::PackState(VantorStream& stream) {
    const engine::Vector2 start = Slots().checkPointStart;
    PackStateFields(stream, RoundState{start, veksHaveBeenReleased, beginRoundAtTimeStamp,
                                       timeStampSet, start, Slots().currentCheckPointID});
    return NetworkObject::PackState(stream);
}

VantorStream& HeroController::UnpackState(VantorStream& stream) {
    const RoundState s = UnpackStateFields(stream, RoundState{}, StateRead::Refuse, kWhose);
    if (s.veksHaveBeenReleased) SetVeksReleased(true);
    beginRoundAtTimeStamp = s.beginRoundAtTimeStamp;
    timeStampSet = s.timeStampSet;
    SetCheckPointInternal(s.checkPoint, s.checkPointID);
    return NetworkObject::UnpackState(stream);
}

VantorStream& Player::PackState(VantorStream& stream) {
    PackStateFields(stream, PlayerState{Lives(), character.get(), firstDeployment});
    return NetworkObject::PackState(stream);
}

VantorStream& Player::UnpackState(VantorStream& stream) {
    const PlayerState s = UnpackStateFields(stream, PlayerState{}, StateRead::Refuse, kWhose);
    lives = std::max(0, static_cast<int>(s.lives));
    auto* hero = dynamic_cast<TestMarvadiAnim*>(s.character);
    // Only a hero of this player's own peer becomes its character.
    if (hero == nullptr || hero->Owner() == Owner()) character = engine::Ref<TestMarvadiAnim>(hero);
    firstDeployment = s.firstDeployment;
    return NetworkObject::UnpackState(stream);
}
