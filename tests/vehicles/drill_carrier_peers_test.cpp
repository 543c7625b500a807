// Two peers run a drill carrier held by a ledge over the void: come loose on
// the host, it is inert there (health -1, no death) and so it is on the
// client, which plays no death for it; once it has fallen below the level the
// host's death ends it on the client too, once.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "peer_group.hpp"
#include "vehicles/drill_carrier.hpp"

namespace {

std::shared_ptr<MapData> Ledge() {
    // A ledge two blocks thick high over nothing, wide enough to hold the
    // carrier. A patch of floor for the heroes' start.
    std::vector<std::string> rows(12, std::string(40, '.'));
    for (int c = 12; c <= 28; ++c) rows[4][c] = rows[5][c] = '#';
    rows[10][2] = 'X';
    for (int c = 0; c <= 4; ++c) rows[11][c] = '#';
    auto record = level_test::Draw(rows);
    auto carrier = std::make_shared<DoodadInfo>();
    carrier->type = DoodadType::Vehicle;
    carrier->variation = 4;
    carrier->position = GridPoint::New(20, 8);
    record->DoodadList().push_back(carrier);
    return record;
}

TEST(DrillCarrierPeers, ACarrierComeLooseOnTheHostIsInertOnTheClientAndDiesThereOnlyWithTheHost) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    std::vector<DrillCarrier*> carriers;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        carriers.push_back(peers.On(i, [&] {
            LevelSelectionController::LoadFromMapData(Ledge());
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            auto c = peers.engines[i]->FindObjectsOfType<DrillCarrier>();
            return c.size() == 1 ? c.front() : nullptr;
        }));
        ASSERT_NE(carriers.back(), nullptr);
    }
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    DrillCarrier& host = *carriers[0];
    DrillCarrier& client = *carriers[1];

    // Held by its ledge until the host drives it for both.
    peers.Step(40);
    ASSERT_TRUE(client.Syncronize());
    ASSERT_FALSE(host.dislodged);
    // It comes loose on the host (as when its ground is dug out there).
    peers.On(0, [&] {
        host.EndWithoutDeath();
        return 0;
    });
    ASSERT_TRUE(host.dislodged);
    ASSERT_FALSE(host.isDead);
    // Long enough for the host's health to reach the client and be taken.
    peers.Step(30);
    EXPECT_TRUE(client.dislodged) << "inert on the client as on the host";
    EXPECT_EQ(client.health, -1);
    EXPECT_FALSE(client.isDead) << "no death played for a carrier come loose";
    EXPECT_EQ(client.actionState(), host.actionState());
    EXPECT_NE(client.CellPixelShown(), 384) << "no wreck shown";
    EXPECT_NE(client.CellPixelShown(), 448) << "no wreck shown";

    // Fallen below the level (put there on the host), the host ends it, and
    // the client with it.
    peers.On(0, [&] {
        host.y = -30.0f;
        host.settled = false;
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return host.isDead; }, 60 * 2));
    EXPECT_LT(host.y, -40.0f);
    ASSERT_TRUE(peers.StepUntil([&] { return client.isDead; }, 60));
    EXPECT_TRUE(host.CellPixelShown() == 384 || host.CellPixelShown() == 448);
    EXPECT_EQ(client.CellPixelShown(), host.CellPixelShown()) << "the wreck, as on the host";
}

}  // namespace
