/*
 * Carries a hero's press above a buried rocket to a launch the peers share. PressedBy leaves the
 * decision to the hero's owner, who either launches at once or passes the launch through
 * owners_word, with LaunchRPC taking the word on the receiving side. A delayed launch tests the
 * block again at its moment. Launch records the pilot and collapses the block; MakeEffects then
 * spawns the rocket on a single peer and gives it to the pilot to steer.
 */
#include "terrain/buried_rocket.hpp"

#include "ai/decision_time.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "units/character_controller.hpp"
#include "units/owners_word.hpp"

BlockBuriedRemoteRocket* BlockBuriedRemoteRocket::UnderFoot(float x, float y) {
    // The cell under his feet, or under either edge of them.
    const int row = Map::GetRow(y - 8.0f);
    // The centre goes first, so the cell right under him wins over one that only an edge reaches:
    // at x = 100 the columns of 100, 94 and 106 are tried in that order.
    for (float dx : {0.0f, -6.0f, 6.0f}) {
        auto* rocket =
            dynamic_cast<BlockBuriedRemoteRocket*>(Map::GetBlock(Map::GetCollumn(x + dx), row));
        if (rocket && !rocket->destroyed && !rocket->heroPilot) return rocket;
    }
    return nullptr;
}

namespace {
// What a launch's word does at its moment: the hero, if still here, launches
// the block, if not spent or piloted by then.
auto LaunchBy(Unit* hero) {
    // Held by Ref, not by raw pointer, since the launch may run after a delay in which the hero
    // can disappear.
    return [pilot = engine::Ref<Unit>(hero)](BlockBuriedRemoteRocket& block) {
        if (pilot.get() != nullptr && !block.destroyed && !block.heroPilot)
            block.Launch(pilot.get());
    };
}
}  // namespace

bool BlockBuriedRemoteRocket::PressedBy(Unit* hero) {
    if (hero == nullptr || hero->health <= 0 || destroyed || heroPilot) return false;
    // A remote copy of the hero reports the press as taken and changes nothing, because the
    // decision belongs to his owner.
    if (!hero->IsMine()) return true;
    if (!decision_time::Waits() || Nid() == NID::NoID()) {
        Launch(hero);
        return true;
    }
    owners_word::DecideOnBlock(*this, *hero, &BlockBuriedRemoteRocket::launchWaits_, "LaunchRPC",
                               LaunchBy(hero), hero);
    return true;
}

void BlockBuriedRemoteRocket::LaunchRPC(Unit* hero, double at) {
    if (hero == nullptr) return;
    const PID sender = RPCController::LastSender();
    // A call with no sender, or from this peer itself, skips the ownership check.
    if (sender.present() && !(sender == PID::MyID()) &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, hero)) {
        Networking::RPCSecurity::LogRefusal(sender, "a buried rocket's launch",
                                            gameObject().name() + ": only the owner of " +
                                                hero->gameObject().name() +
                                                " launches it for him.");
        return;
    }
    if (destroyed || heroPilot) return;
    owners_word::TakeOnBlock(*this, &BlockBuriedRemoteRocket::launchWaits_, at,
                             "a buried rocket's launch", LaunchBy(hero));
}

void BlockBuriedRemoteRocket::Launch(Unit* hero) {
    health = -20;
    // Must be set before Collapse: MakeEffects reads the pilot to choose the spawning peer, the
    // player number and who steers.
    heroPilot = hero;
    Collapse(0, 30, 1);
}

void BlockBuriedRemoteRocket::MakeEffects() {
    if (exploded) return;
    exploded = true;
    // Mended: every peer that runs the collapse would spawn a networked rocket
    // of its own; one peer spawns it for all.
    Unit* pilot = heroPilot.get();
    // The exploded mark is already set on each peer by now; only the spawning is left to one of
    // them.
    const bool decides = pilot ? pilot->IsMine() : Connect::IsHost();
    if (!decides) return;
    engine::Engine& e = gameObject().engine();
    const std::string& name =
        rocketPrefab.empty() ? std::string(rocket_templates::kRemoteRocket) : rocketPrefab;
    engine::GameObject* prefab = e.FindTemplate(name);
    if (!prefab) return;
    const int playerNum = pilot ? pilot->playerNum() : -1;
    // The sideways offset follows the block's mirroring: with an x scale of 1 the rocket starts 6
    // to the right of x, with -1 it starts 6 to the left.
    Projectile* rocket = ProjectileController::SpawnProjectileOverNetwork(
        *prefab, this, x + 6.0f * transform().localScale().x, y + 11.0f, 0.0f, 90.0f, true,
        playerNum, true, false, 0.0f);
    if (!rocket) return;
    ++rocketsSpawned;
    if (auto* steerer = dynamic_cast<TestMarvadiAnim*>(pilot)) steerer->SetRemoteProjectile(rocket);
}

void BlockBuriedRemoteRocket::ResetBlock() {
    BarrelBlock::ResetBlock();
    // PressedBy, UnderFoot and LaunchRPC all take a block with a pilot as spent, so a reset block
    // could not be launched again while this stayed set.
    heroPilot = nullptr;
}

KAVOX_REGISTER(BlockBuriedRemoteRocket) {
    // Checked in the call: only the owner of the hero it names.
    AllowedRPC(t, "LaunchRPC", &BlockBuriedRemoteRocket::LaunchRPC, RpcRule::Anyone);
}
