#include "heroes/exploding_heart_count_down.hpp"

#include "enemies/hell/satan.hpp"
#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "feedback/achievement_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(ExplodingHeartCountDown) {
    // Anyone may send it, and the call checks the sender: a heart is a plain
    // component with no owner of its own, so the striking hero's owner is the
    // one peer whose burst counts.
    AllowedRPC(t, "Detonate", &ExplodingHeartCountDown::Detonate, RpcRule::Anyone);
}

namespace {
engine::EngineLocal<int> g_detonations;
}  // namespace

int& ExplodingHeartCountDown::DetonationsHere() {
    return g_detonations.get();
}

void ExplodingHeartCountDown::Update() {
    countDown -= engine::Time::deltaTime();
    if (countDown > 0.0f) return;
    SetEnabled(false);
    // The striking player's hero: the player's own, else the first hero of
    // that player number in the scene (the order heroes woke in).
    Player* player = HeroController::GetPlayer(playerNum);
    TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
    for (const engine::Ref<TestMarvadiAnim>& v : VekBase::veks()) {
        if (hero != nullptr) break;
        if (v && v->playerNum() == playerNum) hero = v.get();
    }
    if (hero == nullptr) {
        // Nobody to blast in the name of: the heart goes quiet.
        engine::Console::LogWarning(gameObject().name() + ": an exploding heart of player " +
                                    std::to_string(playerNum) + " found no hero and stays quiet");
        return;
    }
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<ExplodingHeartCountDown>("Detonate"),
                    false, hero, transform().position());
    if (gameObject().GetComponent<Satan>() != nullptr)
        AchievementFeedback::Get().AwardAchievement(Achievement::rest_in_pieces, playerNum);
}

void ExplodingHeartCountDown::Detonate(TestMarvadiAnim* damageSender, engine::Vector3 p) {
    const PID sender = RPCController::LastSender();
    if (sender.present() && sender != PID::MyID() &&
        (damageSender == nullptr ||
         !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, damageSender))) {
        Networking::RPCSecurity::LogRefusal(sender, "ExplodingHeartCountDown.Detonate",
                                            "the sender does not own the striking hero");
        return;
    }
    ++DetonationsHere();
    EffectFeedback::Get().HugeExplosion(p.x, p.y, 16.0f, 16.0f, 160.0f, 1.0f, 200.0f, 1.0f, 0.7f, 5,
                                        250, 300.0f, 48.0f, 1.0f);
    MapController::DamageGround(damageSender, 25, DamageType::Explosion, 64.0f, p.x, p.y, {},
                                false);
    MapUnitBlasts::ExplodeUnits(damageSender, 30, DamageType::Explosion, 90.0f, 60.0f, p.x, p.y,
                                200.0f, 120.0f, 15, true, true, true);
    MapController::BurnUnitsAround_NotNetworked(damageSender, 5, 1, 64.0f, p.x, p.y, true, true);
}
