// Kicking an idle hero out of an online game. A hero that has idled long with
// other heroes alive shows the kick bubble; another player whose hero stands
// next to it and presses the high-five button kicks it. The press goes to the
// host, which checks that the presser's hero stands by the idle one and starts
// the kick on every peer. The kicked hero flashes, then bursts, hurting whoever
// stands too near, and its player drops out.

#include <algorithm>
#include <cmath>
#include <vector>

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "players/hero_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"

namespace {

float ManhattanDistance(const Unit& a, const Unit& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Whether a hero of `voter` stands by the target on this peer's copies (with
// room for what the sync has not yet told).
bool VoterStandsBy(const TestMarvadiAnim& target, PID voter) {
    for (const auto& ref : Map::State().units.Entries()) {
        Unit* u = ref.get();
        if (u != nullptr && u != &target && u->IsHero() && u->health > 0 && u->Owner() == voter &&
            ManhattanDistance(*u, target) < 48.0f)
            return true;
    }
    return false;
}

void SetBubbleLook(engine::GameObject* bubble, KickBubbleLook look) {
    if (bubble != nullptr) EffectFeedback::Get().KickBubbleLooks(*bubble, look);
}

}  // namespace

void TestMarvadiAnim::CheckForKick() {
    if (!IsHero()) return;
    if (ElgilbleToBeKicked && !(kickPlayerBubble && kickPlayerBubble->activeSelf()))
        ShowKickBubble();
    if (hasBeenKicked) {
        RunKickRoutine();
        return;
    }
    // The walk below shows only on this hero's kick bubble and in a kick that
    // this hero's player starts with the high-five button: with neither, what
    // it finds goes nowhere, and the level's units are not walked.
    const bool mayStartKick = highFive && !wasHighFive && IsMine();
    if (kickPlayerBubble.get() == nullptr && !mayStartKick) return;
    bool close = false;
    for (const auto& ref : Map::State().units.Entries()) {
        // Heroes first, by their flag: the level's enemies take no type test.
        Unit* unit = ref.get();
        if (unit == nullptr || unit == this || !unit->IsHero()) continue;
        auto* other = engine::detail::ComponentAs<TestMarvadiAnim>(unit);
        if (other == nullptr || other->playerNum() < 0 || ManhattanDistance(*this, *other) >= 16.0f)
            continue;
        close = true;
        if (other->ElgilbleToBeKicked && mayStartKick) other->Kick();
    }
    SetBubbleLook(kickPlayerBubble.get(),
                  close ? KickBubbleLook::VoterBeside : KickBubbleLook::Waiting);
}

void TestMarvadiAnim::Kick() {
    if (hasBeenKicked) return;
    if (Connect::IsHost())
        VoteKickRPC(PID::MyID());
    else
        Networking::RPC(PID::TargetServer(), RpcSignature(*this, "VoteKickRPC"), false,
                        PID::MyID());
}

void TestMarvadiAnim::VoteKickRPC(PID) {
    if (!Connect::IsHost() || hasBeenKicked || !IsHero() || !ElgilbleToBeKicked) return;
    PID voter = RPCController::LastSender();
    if (!voter.present()) voter = PID::MyID();
    // Nobody kicks their own hero, and only from beside it.
    if (voter == Owner() || !VoterStandsBy(*this, voter)) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "KickRPC"), false);
}

void TestMarvadiAnim::KickRPC() {
    if (hasBeenKicked) return;
    hasBeenKicked = true;
    ShowKickBubble();
    kickFlashes = 0;
    kickInterval = 0.2f;
    kickFlashTimer = kickInterval;
    SetBubbleLook(kickPlayerBubble.get(), KickBubbleLook::Kicked);
}

void TestMarvadiAnim::RunKickRoutine() {
    constexpr int kWaits = 28;
    if (kickFlashes >= kWaits) return;
    // A wait of no time at all still lasts one frame.
    kickFlashTimer -= engine::Time::deltaTime();
    if (kickFlashTimer > 0.0f && kickInterval > 0.0f) return;
    ++kickFlashes;
    kickInterval -= 0.01f;
    kickFlashTimer = kickInterval;
    SetBubbleLook(kickPlayerBubble.get(),
                  kickFlashes % 2 == 1 ? KickBubbleLook::VoterBeside : KickBubbleLook::Kicked);
    if (kickFlashes < kWaits) return;
    const float bx = x, by = y;
    const int kicked = playerNum();
    Gib(DamageType::Fall, 0.0f, 1.0f);
    // The map's burst breaks the ground and blows up what stands near: first as
    // an enemy's blast, then a wider one as the level's own.
    Map* map = Map::Instance();
    MapController::DamageGround(map, 25, DamageType::Explosion, 36.0f, bx, by);
    MapUnitBlasts::ExplodeUnits(map, 25, DamageType::Explosion, 36.0f, 36.0f, bx, by, 50.0f, 400.0f,
                                -1, false, true, true);
    MapUnitBlasts::ExplodeUnits(map, 25, DamageType::Explosion, 54.0f, 47.88f, bx, by, 50.0f,
                                400.0f, 5, false, true, true);
    if (Connect::IsHost() && PlayerSlots::IsSlot(kicked)) {
        // The machine goes too once none of its players is left.
        const PID machine = Slots().PIDS[kicked];
        HeroController::Dropout(kicked, true);
        HeroController::KickPlayersIfHeHasNotJoined(machine);
    }
}

void TestMarvadiAnim::ShowKickBubble() {
    if (!kickPlayerBubble) {
        kickPlayerBubble = EffectFeedback::Get().KickBubbleMade(transform(), x, y + 20.0f);
        return;
    }
    if (!kickPlayerBubble->activeSelf())
        EffectFeedback::Get().KickBubbleShownAgain(*kickPlayerBubble);
}

void TestMarvadiAnim::StopKickBubble() {
    if (!kickPlayerBubble) return;
    EffectFeedback::Get().KickBubbleGoesAway(*kickPlayerBubble);
}
