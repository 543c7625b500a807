// The shipped city's alarm tower played by three peers: the joiner's hero pulls
// the tower's lever, the host sounds the alarm, and every peer's alarm, lamp
// and lever agree; a third peer asking for the joiner's hero, or telling every
// peer the tower sounds, is refused.

#include "../players/players_fixture.hpp"

#include <filesystem>

#include "ai/alarm_system.hpp"
#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/alarm_tower.hpp"
#include "objects/switches.hpp"

namespace {

using players_test::PlayerPeers;

class AlarmTowerPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel("10_city.bytes", 5959, 77, 3,
                          [](MapData& record) { record.propaneTankSpawnProbability = 0; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Each<bool>([] { return Tower() != nullptr; }), (std::vector<bool>(3, true)));
    }
    static AlarmTower* Tower() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::Alarm && d->variation == 1 && d->entity.get())
                return d->entity.get()->GetComponent<AlarmTower>();
        return nullptr;
    }
    // Puts the joiner's hero at the lever (or `dx` aside) on every peer.
    void JoinersHeroAtTheLever(float dx = 0.0f) {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                const engine::Vector3 lever = Tower()->mobileSwitch->transform().position();
                TestMarvadiAnim* hero = HeroOn(i, 1);
                hero->SetXY(lever.x + dx, lever.y);
                hero->SetPosition();
                hero->xI = hero->yI = 0.0f;
                return 0;
            });
    }
    std::vector<bool> Sounding() {
        return Each<bool>([] { return Tower()->alarmSystem->alarmOn; });
    }
};

TEST_F(AlarmTowerPeers, TheJoinersLeverSoundsTheAlarmOnEveryPeer) {
    ASSERT_EQ(Sounding(), (std::vector<bool>(3, false)));
    JoinersHeroAtTheLever();
    peers.Step(30);
    On(1, [&] {
        Tower()->mobileSwitch->Press(HeroOn(1, 1));
        return 0;
    });
    peers.StepUntil(
        [&] {
            for (bool s : Sounding())
                if (!s) return false;
            return true;
        },
        120);
    EXPECT_EQ(Sounding(), (std::vector<bool>(3, true)));
    EXPECT_EQ(Each<int>([] { return Tower()->alarmSystem->activatedPlayerNum; }),
              (std::vector<int>(3, -1)));
    // The lever shows pulled everywhere, out of reach, and the lamp is lit.
    EXPECT_EQ(Each<bool>([] { return Tower()->mobileSwitch->alternate; }),
              (std::vector<bool>(3, true)));
    EXPECT_EQ(Each<bool>([] { return Tower()->lampOn && Tower()->lampOn->activeSelf(); }),
              (std::vector<bool>(3, true)));
    // Wails every 3 s, the first a quarter second after the host's word.
    peers.Step(60 * 4);
    const std::vector<int> wails = Each<int>([] { return Tower()->alarmSystem->wails; });
    for (int w : wails) EXPECT_EQ(w, 2);
}

TEST_F(AlarmTowerPeers, AThirdPeersAskForAnotherPeersHeroAndItsOwnWordAreRefused) {
    JoinersHeroAtTheLever();
    peers.Step(30);
    // The third peer names the joiner's hero, standing at the lever.
    On(2, [&] {
        Networking::RPC(Connect::HostID(), RpcSignature(*Tower(), "AskToSoundRPC"), false,
                        static_cast<engine::Object*>(HeroOn(2, 1)));
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Sounding(), (std::vector<bool>(3, false)));
    // It tells every peer the tower sounds.
    On(2, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*Tower(), "SoundRPC"), false);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Sounding(), (std::vector<bool>(3, false)));
    // The joiner asks for a hero of its own far from the lever.
    JoinersHeroAtTheLever(-200.0f);
    peers.Step(30);
    On(1, [&] {
        Networking::RPC(Connect::HostID(), RpcSignature(*Tower(), "AskToSoundRPC"), false,
                        static_cast<engine::Object*>(HeroOn(1, 1)));
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Sounding(), (std::vector<bool>(3, false)));
}

}  // namespace
