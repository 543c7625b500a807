// A host that vanishes is let go by every member at its time-out, each on its
// own: the member that takes over may notice a little before another does. What
// the new host sends in that moment waits on the other until it has noticed too,
// and is then judged under the new host, not refused as the word of a peer that
// does not host.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../session/session_fixture.hpp"
#include "net/ids.hpp"

namespace {

engine::Engine& AddPeer(LanPeers& p, const std::string& name, std::uint32_t timeoutMs) {
    return p.AddBare(name, [name, timeoutMs](engine::Engine& e) {
        e.AddService(engine::net::CreateEnetNetwork());
        e.AddService(std::make_unique<NetworkService>());
        session::SessionSetup setup;
        setup.lan.gamePort = 0;
        setup.lan.clientPort = 0;
        setup.lan.discoveryTargets = std::vector<engine::net::IPv4>{engine::net::IPv4::Loopback()};
        setup.lan.timeoutMs = timeoutMs;
        setup.loadPlayerName = [name] { return name; };
        session::InstallLanSession(std::move(setup));
    });
}

std::uint8_t IdOf(LanPeers& p, std::size_t i) {
    return p.On(i, [] { return PID::MyID().AsByte(); });
}

bool KnowsName(LanPeers& p, std::size_t i, std::uint8_t other) {
    return p.On(i, [&] { return !::Connect::GetPlayerName(PID(other)).empty(); });
}

TEST(HandOver, TheNewHostsWordBeforeAnotherHasNoticedIsJudgedUnderTheNewHost) {
    std::optional<std::pair<std::string, std::uint8_t>> kicked;  // by whom, under which host
    LanPeers p;
    AddPeer(p, "host", 10000);
    // Ann joins first and takes over; Bo notices the host's loss 0.3 s after
    // her, and holds back what she sends for the last half second before.
    AddPeer(p, "ann", 1500);
    AddPeer(p, "bo", 1800);
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return p.On(1, [] { return PID::AreIDsSet(); }); }));
    p.Join(2, 0);
    ASSERT_TRUE(p.StepUntil([&] { return p.On(2, [] { return PID::AreIDsSet(); }); }));
    const std::uint8_t ann = IdOf(p, 1), bo = IdOf(p, 2);
    ASSERT_LT(ann, bo);
    ASSERT_TRUE(p.StepUntil([&] { return KnowsName(p, 1, bo) && KnowsName(p, 2, ann); }));
    p.On(2, [&] {
        SessionHooks hooks = ::Connect::Hooks();
        hooks.kicked = [&kicked](const std::string& by) {
            kicked.emplace(by, PID::ServerID().AsByte());
        };
        ::Connect::InstallSessionHooks(std::move(hooks));
    });

    // The host stops without a word.
    const auto until = [&](const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            p.StepOnly({1, 2});
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    ASSERT_TRUE(until([&] { return p.On(1, [] { return PID::IamServer(); }); }, 5.0));
    // Bo still holds the old host when Ann's first word as host leaves.
    ASSERT_NE(p.On(2, [] { return PID::ServerID().AsByte(); }), ann);
    p.On(1, [] {
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<::Connect>("NotifyPlayerThatHeHasBeenKicked"),
                             PID::MyID());
    });
    ASSERT_TRUE(until([&] { return kicked.has_value(); }, 5.0));
    EXPECT_EQ(kicked->first, "ANN");
    EXPECT_EQ(kicked->second, ann);
}

}  // namespace
