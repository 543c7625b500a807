// The online player list of a level's HUD is the connection's to fill: each
// frame the local-network layer hands it the room's players, the player name of
// every peer of its table in the table's order, and nothing once this peer is
// out of the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/canvas/canvas.hpp"
#include "hud/persistent_overlays.hpp"
#include "net/connection_layer.hpp"
#include "net/ids.hpp"
#include "session_fixture.hpp"

namespace {

bool Joined(LanPeers& p, std::size_t i, std::size_t peersExpected) {
    return p.On(i, [&] {
        return PID::AreIDsSet() && Connect::Layer()->PlayerIDPairs().size() == peersExpected;
    });
}

// The names the list's shown rows hold, top first.
std::vector<std::string> Shown(const engine::Ref<Interface::OnlinePlayerList>& list) {
    if (!list) return {"(the list is gone)"};
    std::vector<std::string> names;
    for (const auto& row : list->m_PlayerListItems)
        if (row && row->gameObject().activeSelf()) names.push_back(row->Name());
    return names;
}

TEST(OnlinePlayerListOfTheRoom, TheLayerListsEveryPeerOfTheRoomUntilThisPeerLeaves) {
    LanPeers p;
    p.Add("host");
    p.Add("ann");
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 0, 2) && Joined(p, 1, 2); }));

    // The HUD of each peer's level, built once the game is online.
    std::vector<engine::Ref<Interface::OnlinePlayerList>> lists;
    for (std::size_t i = 0; i < 2; ++i)
        lists.push_back(p.On(i, [&] {
            auto& canvas = p.engines[i]->CreateObject("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            return engine::Ref<Interface::OnlinePlayerList>(
                &Interface::OnlinePlayerList::AddTo(canvas, nullptr));
        }));

    // In the order of the peer ids, the same on both peers.
    std::vector<std::pair<std::uint8_t, std::string>> byId = {
        {p.On(0, [] { return PID::MyID().AsByte(); }), "host"},
        {p.On(1, [] { return PID::MyID().AsByte(); }), "ann"}};
    std::sort(byId.begin(), byId.end());
    const std::vector<std::string> expected = {byId[0].second, byId[1].second};
    EXPECT_TRUE(p.StepUntil([&] {
        return Shown(lists[0]) == expected && Shown(lists[1]) == expected;
    })) << "host's list: "
        << ::testing::PrintToString(Shown(lists[0]))
        << ", ann's: " << ::testing::PrintToString(Shown(lists[1]));

    // Out of the room, the list has no one to show.
    p.On(1, [] { Connect::Layer()->LeaveMatch(0); });
    EXPECT_TRUE(p.StepUntil([&] { return Shown(lists[1]).empty(); }));
}

}  // namespace
