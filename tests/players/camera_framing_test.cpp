// What the camera frames in place of the heroes: once the level is over, a
// living hero on the extraction helicopter draws it up and on to twelve cells
// right and two up of the hero (a hero that died on board does not, and the
// view holds); while a player steers a shot, the shot stands in for the hero on
// every peer until it stops answering the pad, and only the peer that plays the
// slot may say so, of a shot of its own.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "net/networking.hpp"
#include "players/camera_framing.hpp"
#include "players_fixture.hpp"
#include "projectiles/bullets/bullet_templates.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"

namespace {

using players_test::PlayerPeers;

class HelicopterFraming : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(120);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }

    // One framing step of the finished level with the last point at `last`,
    // `since` seconds after the end; the caller's point starts at `pos`.
    engine::Vector3 Frame(engine::Vector3 last, float since, engine::Vector3 pos) {
        return On(0, [&] {
            GameModeController::SetLevelFinished(true);
            HeroCameraFraming::State& s = HeroCameraFraming::S();
            s.lastCameraFollowPos = last;
            s.timeSinceFinish = since;
            EXPECT_TRUE(HeroCameraFraming::GetGetFollowPosition(pos));
            GameModeController::SetLevelFinished(false);
            return pos;
        });
    }
    // Whether the camera may follow the helicopter past the map's right edge.
    bool Victory() {
        return On(0, [] {
            GameModeController::SetLevelFinished(true);
            const bool v = HeroCameraFraming::IsHelicopterVictory();
            GameModeController::SetLevelFinished(false);
            return v;
        });
    }
};

TEST_F(HelicopterFraming, OnlyALivingHeroOnBoardLeadsTheCameraAway) {
    TestMarvadiAnim* hero = HeroOn(0, 0);
    hero->isOnHelicopter = true;
    const engine::Vector3 last{100.0f, 50.0f, 20.0f};
    const float dt = On(0, [] { return engine::Time::deltaTime(); });
    ASSERT_GT(dt, 0.0f);

    // The first half second: the point rises 12 a second from where it was.
    const engine::Vector3 rising = Frame(last, 0.0f, last);
    EXPECT_FLOAT_EQ(rising.y, 50.0f + 12.0f * dt);
    EXPECT_FLOAT_EQ(rising.x, 100.0f);

    // Then it eases toward the hero plus (192, 32) by twice the clamped step.
    const engine::Vector3 at = hero->transform().position();
    const float f = 2.0f * std::min(dt, 0.0333334f);
    const engine::Vector3 easing = Frame(last, 1.0f, last);
    EXPECT_NEAR(easing.x, 100.0f + (at.x + 192.0f - 100.0f) * f, 1e-3f);
    EXPECT_NEAR(easing.y, 50.0f + (at.y + 32.0f - 50.0f) * f, 1e-3f);
    EXPECT_TRUE(Victory());

    // Dead on board: nobody is on the helicopter, and the view keeps its point.
    Kill(0, 0);
    ASSERT_FALSE(PlayerOn(0, 0)->IsAlive());
    hero->isOnHelicopter = true;
    const engine::Vector3 held = Frame(last, 1.0f, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(held.x, last.x);
    EXPECT_EQ(held.y, last.y);
    EXPECT_FALSE(Victory());
}

class SteeredShotFraming : public PlayerPeers {
  protected:
    static constexpr std::size_t kHost = 0, kJoiner = 1;
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 2);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(kHost, 0), nullptr);
        ASSERT_NE(HeroOn(kJoiner, 1), nullptr);
    }
    // A steered shot for `slot`, launched on peer i the way the heroes launch
    // theirs: it leads the camera.
    Projectile* Launch(std::size_t i, int slot) {
        Projectile* shot = On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, slot);
            return ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(bullet_templates::kTeleportTarget), hero,
                hero->x, hero->y + 60.0f, 0.0f, 0.0f, true, slot, true, false, 0.0f);
        });
        peers.Step(10);
        return shot;
    }
    // The network id of what peer i frames for `slot` in place of its hero
    // ("-" for nothing).
    std::string Target(std::size_t i, int slot) {
        return On(i, [&] {
            engine::Transform* t =
                HeroCameraFraming::S().playerTemporaryTarget[static_cast<std::size_t>(slot)].get();
            Projectile* shot = t ? t->gameObject().GetComponent<Projectile>() : nullptr;
            return shot ? shot->Nid().ToString() : std::string("-");
        });
    }
    static std::string IdOf(Projectile* shot) { return shot->Nid().ToString(); }
    std::string IdOn(std::size_t i, Projectile* shot) {
        return On(i, [&] { return IdOf(shot); });
    }
    // Peer i's copy of the shot with that id (null when it has none).
    Projectile* CopyOn(std::size_t i, const std::string& id) {
        return On(i, [&]() -> Projectile* {
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
                if (IdOf(p) == id) return p;
            return nullptr;
        });
    }
    // Peer i sends `name` (slot, and the shot where it has one) to every peer.
    void Send(std::size_t i, const char* name, int slot, Projectile* shot = nullptr) {
        On(i, [&] {
            if (shot)
                Networking::RPC(PID::TargetOthers(), RpcSignature::Static<HeroController>(name),
                                false, slot, shot);
            else
                Networking::RPC(PID::TargetOthers(), RpcSignature::Static<HeroController>(name),
                                false, slot);
            return 0;
        });
        peers.Step(10);
    }
};

TEST_F(SteeredShotFraming, TheShotLeadsEveryPeersCameraUntilItStopsAnsweringThePad) {
    Projectile* shot = Launch(kJoiner, 1);
    ASSERT_NE(shot, nullptr);
    const std::string id = IdOn(kJoiner, shot);
    for (std::size_t i : {kHost, kJoiner}) {
        EXPECT_EQ(Target(i, 1), id) << "peer " << i;
        EXPECT_EQ(Target(i, 0), "-") << "peer " << i;
    }
    EXPECT_FALSE(On(kHost, [] { return HeroCameraFraming::CanLookForReposition(); }));

    // The joiner steers it; once it stops answering the pad, its hero lets go
    // and every peer frames the hero again, though the host's copy still flies.
    On(kJoiner, [&] {
        HeroOn(kJoiner, 1)->SetRemoteProjectile(shot);
        shot->life = 0.2f;
        return 0;
    });
    peers.Step(4);
    for (std::size_t i : {kHost, kJoiner}) EXPECT_EQ(Target(i, 1), "-") << "peer " << i;
    EXPECT_NE(CopyOn(kHost, id), nullptr);
}

TEST_F(SteeredShotFraming, OnlyThePeerThatPlaysTheSlotPointsItsCameraAtAShotOfItsOwn) {
    Projectile* mine = Launch(kJoiner, 1);
    Projectile* hosts = Launch(kHost, 0);
    ASSERT_TRUE(mine && hosts);
    const std::string hostsId = IdOn(kHost, hosts), minesId = IdOn(kJoiner, mine);
    ASSERT_EQ(Target(kHost, 0), hostsId);
    engine::ConsoleCapture log(peers.engines[kHost]->console());

    // The joiner, which plays slot 1, on the host's slot: neither taken nor cleared.
    Send(kJoiner, "AddTemporaryPlayerTarget", 0, mine);
    EXPECT_EQ(Target(kHost, 0), hostsId);
    Send(kJoiner, "RemoveTemporaryPlayerTarget", 0);
    EXPECT_EQ(Target(kHost, 0), hostsId);
    // Its own slot, with the host's shot: refused too.
    Projectile* hostsCopy = CopyOn(kJoiner, hostsId);
    ASSERT_NE(hostsCopy, nullptr);
    Send(kJoiner, "AddTemporaryPlayerTarget", 1, hostsCopy);
    EXPECT_EQ(Target(kHost, 1), minesId);
    EXPECT_TRUE(log.Contains("from peer 7"));

    // Its own slot: cleared.
    Send(kJoiner, "RemoveTemporaryPlayerTarget", 1);
    EXPECT_EQ(Target(kHost, 1), "-");
}

}  // namespace
