// When the host leaves a room, the peers that stay are told who hosts now:
// the notice and the connection panel's host line name the peer that took
// over, never the host who left.

#include <gtest/gtest.h>

#include <memory>

#include "net/connection_layer.hpp"
#include "net/ids.hpp"
#include "session_fixture.hpp"

namespace {

bool Joined(LanPeers& p, std::size_t i, std::size_t peersExpected) {
    return p.On(i, [&] {
        return PID::AreIDsSet() && Connect::Layer()->PlayerIDPairs().size() == peersExpected;
    });
}

}  // namespace

TEST(HostMigrationNotice, NamesThePeerThatTookOverNotTheHostWhoLeft) {
    // Before the peers: their consoles write here until they are gone.
    std::vector<std::string> notices[3];
    LanPeers p;
    p.Add("host");
    p.Add("ann");
    p.Add("bo");
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 1, 2); }));
    p.Join(2, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 2, 3) && Joined(p, 1, 3) && Joined(p, 0, 3); }));
    // Every peer knows every name before the host goes.
    for (std::size_t i = 1; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            const std::uint8_t id = p.On(j, [] { return PID::MyID().AsByte(); });
            ASSERT_TRUE(p.StepUntil([&] {
                return !p.On(i, [&] { return Connect::GetPlayerName(PID(id)); }).empty();
            })) << "peer "
                << i << " never learnt peer " << j << "'s name";
        }

    // The notice is a chat line from the new host (here without a language:
    // the game's own words).
    for (std::size_t i = 1; i < 3; ++i)
        p.On(i, [&, i] {
            SessionHooks hooks = Connect::Hooks();
            hooks.chat = [&notices, i](const PID& from, const std::string& text) {
                if (text == "IS HOSTING")
                    notices[i].push_back(Connect::GetPlayerName(from) + " " + text);
            };
            Connect::InstallSessionHooks(std::move(hooks));
        });
    const std::uint8_t annId = p.On(1, [] { return PID::MyID().AsByte(); });
    const std::uint8_t boId = p.On(2, [] { return PID::MyID().AsByte(); });
    const std::string newHost = annId < boId ? "ann" : "bo";

    p.On(0, [] { Connect::Disconnect(); });
    ASSERT_TRUE(p.StepUntil([&] {
        return p.On(1, [] { return Connect::Layer()->PlayerIDPairs().size(); }) == 2 &&
               p.On(2, [] { return Connect::Layer()->PlayerIDPairs().size(); }) == 2;
    }));
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_FALSE(notices[i].empty()) << "no notice of the new host";
        for (const std::string& n : notices[i]) EXPECT_EQ(n, newHost + " IS HOSTING");
        EXPECT_EQ(p.On(i, [] { return PID::ServerID().PlayerName(); }), newHost)
            << "the connection panel's host line";
    }
}
