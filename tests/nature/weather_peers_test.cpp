// The valley's storm trigger on three peers: the weather it brings is each
// peer's own to draw, but it starts on the host's word alone. A client that
// sends the firing itself changes no peer's sky; the host's firing brings
// night and rain on all three, the rain ramping in over two seconds on each.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "engine/console/console.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

std::shared_ptr<Trigger> Storm() {
    if (TriggerManager* m = TriggerManager::Instance())
        for (const auto& t : m->triggers)
            if (t->info && t->info->name == "storm") return t;
    return nullptr;
}

struct Sky {
    WeatherType weather;
    RainType rain;
    float rainM;
};

Sky SkyNow() {
    return {WeatherController::GetCurrentWeather(), WeatherController::GetCurrentRain(),
            WeatherController::CurrentRainM()};
}

}  // namespace

TEST(WeatherPeers, TheValleysStormComesOnTheHostsWordToEveryPeer) {
    PeerGroup peers;
    const std::shared_ptr<MapData> record =
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes");
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            e.AddService(
                std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(47);
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(30);
    for (const Sky& s : peers.Collect(SkyNow)) {
        EXPECT_EQ(s.weather, WeatherType::Day);
        EXPECT_EQ(s.rain, RainType::None);
    }
    ASSERT_TRUE(peers.On(1, Storm)) << "the valley has its storm trigger";

    // A client sends the firing itself, as the host would: refused everywhere.
    auto hostLog = peers.On(0, [] { return std::make_unique<engine::ConsoleCapture>(); });
    peers.On(1, [] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<TriggerManager>("ExecuteTrigger_Local"), false,
                        Storm()->id);
        return 0;
    });
    peers.Step(60);
    EXPECT_TRUE(hostLog->Contains("Refused TriggerManager.ExecuteTrigger_Local from peer 7"));
    hostLog.reset();
    for (const Sky& s : peers.Collect(SkyNow)) {
        EXPECT_EQ(s.weather, WeatherType::Day) << "a client's word brings no night";
        EXPECT_EQ(s.rain, RainType::None);
    }

    // The host fires it: night and rain on every peer, each from its own frame.
    peers.On(0, [] {
        TriggerManager::Instance()->ExecuteTrigger_Networked(*Storm());
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [] {
        return WeatherController::GetCurrentRain() == RainType::Raining;
    })) << "the host's storm reached every peer";
    // The rain ramps in over two seconds: on its way on every peer just after
    // it started, and full on every one 2.1 s on.
    for (const Sky& s : peers.Collect(SkyNow)) {
        EXPECT_EQ(s.weather, WeatherType::Night);
        EXPECT_LT(s.rainM, 0.5f);
    }
    peers.StepAt(1.0f / 60, 126);
    for (const Sky& s : peers.Collect(SkyNow)) EXPECT_FLOAT_EQ(s.rainM, 1.0f);
}
