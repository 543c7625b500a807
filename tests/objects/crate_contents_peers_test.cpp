// A level's standard ammunition crates on two peers whose save slots unlocked
// different pickups: every crate holds what the host's holds, looks as the
// host's looks, and a joiner cannot tell the host what a crate holds.

#include "../players/players_fixture.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "net/vantor_stream.hpp"
#include "objects/pickupable.hpp"
#include "players/saved_progress.hpp"
#include "terrain/crate_block.hpp"

namespace {

// The host's save slots unlocked the sky's drops, the steroids and the time
// slow; the joiner's none.
struct HostsSavesUnlocked : SavedProgress::Source {
    bool IsPickupUnlockedInAnySave(PickupType t) override {
        if (PID::MyID().AsByte() != 6) return false;
        return t == PickupType::Airstrike || t == PickupType::MechDrop ||
               t == PickupType::Steroids || t == PickupType::TimeSlow;
    }
    int TruckBloodSplatter() override { return 0; }
    std::string LastMissionThatBloodiedTheTruck() override { return {}; }
    void BloodyTheTruck(const std::string&) override {}
};

// Twelve standard crates on a floor open to the sky.
std::shared_ptr<MapData> CrateRow() {
    auto record = level_test::Draw({
        "........................................",
        "........................................",
        "........................................",
        "..X.X...................................",
        "########################################",
    });
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    for (int c = 10; c < 34; c += 2)
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 1), DoodadType::AmmoCrate, 0));
    return record;
}

class CrateContentsPeers : public players_test::PlayerPeers {
  protected:
    // Outlives the peers' engines.
    static inline HostsSavesUnlocked saves;

    void SetUp() override {
        for (std::uint8_t id : {6, 7})
            peers.Add(id, [](engine::Engine& e) {
                SavedProgress::Provide(&saves);
                // Drawn, so that the crates wear their looks.
                e.AddService(std::make_unique<engine::Renderer>(
                    std::make_unique<engine::NullBackend>(1280, 720)));
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                Networking::SetSeed(91);
                LevelSelectionController::LoadFromMapData(CrateRow());
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(10);
    }

    static std::vector<CrateBlock*> Crates() {
        std::vector<CrateBlock*> out;
        for (CrateBlock* c : engine::Engine::Current().FindObjectsOfType<CrateBlock>())
            if (c->containsPresent) out.push_back(c);
        std::sort(out.begin(), out.end(),
                  [](CrateBlock* a, CrateBlock* b) { return a->collumn < b->collumn; });
        return out;
    }
    // Each crate on peer i, left to right: "column:kind/pickup/tint".
    std::vector<std::string> Contents(std::size_t i) {
        return On(i, [] {
            std::vector<std::string> out;
            for (CrateBlock* c : Crates()) {
                const Pickupable* p = c->pickup.get();
                const auto* s = c->GetComponent<engine::SpriteSM>();
                const engine::Color tint = s ? s->color() : engine::Color::white();
                out.push_back(std::to_string(c->collumn) + ":" +
                              std::to_string(static_cast<int>(c->ammoType)) + "/" +
                              (p ? std::to_string(static_cast<int>(p->pickupType)) : "-") + "/" +
                              std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                              std::to_string(tint.b));
            }
            return out;
        });
    }
};

TEST_F(CrateContentsPeers, EveryCrateHoldsAndShowsTheHostsChoiceOnEveryPeer) {
    const auto host = Contents(0);
    ASSERT_EQ(host.size(), 12u);
    // The host's unlocks show: some crate holds one of them.
    const int unlockedKinds = On(0, [] {
        int n = 0;
        for (CrateBlock* c : Crates())
            n += c->ammoType != PockettedSpecialAmmoType::Standard &&
                 c->ammoType != PockettedSpecialAmmoType::RemoteControlCar;
        return n;
    });
    ASSERT_GT(unlockedKinds, 0) << "the host's saves widen the choice";
    // The looks are drawn: the contents tint the crates they are in.
    std::set<std::string> tints;
    for (const std::string& c : host) tints.insert(c.substr(c.rfind('/')));
    EXPECT_GT(tints.size(), 1u) << "the crates wear their contents' looks";
    EXPECT_EQ(Contents(1), host);
}

// The crate's contents travel with its state, which only its owner may send:
// a joiner claiming a crate holds a pig is refused.
TEST_F(CrateContentsPeers, AJoinerCannotTellTheHostWhatACrateHolds) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    const auto before = Contents(0);
    On(1, [] {
        CrateBlock* crate = Crates().front();
        const auto kind = crate->ammoType;
        crate->ammoType = PockettedSpecialAmmoType::Piggy;
        const std::vector<std::uint8_t> bytes = crate->GetState();
        crate->ammoType = kind;
        Networking::RPC(PID::TargetServer(), RpcSignature(*crate, "SetState"), false, bytes);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(Contents(0), before);
    EXPECT_TRUE(console.Contains("Refused CrateBlock.SetState from peer 7"));
}

}  // namespace
