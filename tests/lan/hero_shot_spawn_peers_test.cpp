// A copy of a hero's shot of its owner's word is made a little behind the
// owner's place when the word runs less than a frame late, so that after its
// own step of that frame it stands where the owner's does. Its checks at the
// spawn point (a wall there ends it at once, and takes the shot's damage) must
// still be made where the owner made its own: a shot fired just clear of a
// wall at its back flew on on the owner, while every other peer's copy,
// checked a frame's flight nearer the wall, died in it and hit the wall.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hash_logged_peers.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"

namespace {

// A wall two cells high stands right of the heroes' spawn points.
// clang-format off
const std::vector<std::string> kWallRightOfTheHeroes = {
    "........................................",
    "........................................",
    "......#.................................",
    "..X.X.#.................................",
    "########################################",
};
// clang-format on

class HeroShotSpawnPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(kWallRightOfTheHeroes, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(HeroType::Kordath);
        SetClocks(1, 1.0 / 180.0);
        PlayTheJoinersHeroEverywhere();
    }
    // The live shots of the joiner's hero's word on peer i, by the hero's
    // network key.
    int ShotsOfTheJoinersHero(std::size_t i) {
        return On(i, [&] {
            const std::uint64_t key = Registry::KeyOf(HeroOn(i, 1)->Nid());
            int n = 0;
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false))
                if (!p->gameObject().isTemplate() && p->wordHero == key &&
                    !p->gameObject().IsDestroyRequested())
                    ++n;
            return n;
        });
    }
};

TEST_F(HeroShotSpawnPeers, ACopyIsCheckedAtTheOwnersSpawnPointNotBehindIt) {
    Step(30);
    ASSERT_EQ(ShotsOfTheJoinersHero(0), 0);
    ASSERT_EQ(ShotsOfTheJoinersHero(2), 0);
    // On the joiner: the first point right of the wall whose circle of 5 holds
    // no ground (where a shot's spawn check finds none), and 3 past it.
    constexpr float kSpeed = 1200.0f;  // a frame's flight: 20
    float x = 0.0f, y = 0.0f;
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        // A shot's ground (a template has not woken).
        const int ground = engine::LayerMask::GetMask({"Ground", "LargeObjects", "FLUI"});
        y = hero->y + 8.0f;
        bool inWall = false;
        for (float probe = hero->x; probe < hero->x + 90.0f; probe += 1.0f) {
            const bool hits =
                !Map::Collision().OverlapSphere({probe, y, 0.0f}, 5.0f, ground).empty();
            if (hits) inWall = true;
            if (inWall && !hits) {
                x = probe + 3.0f;
                break;
            }
        }
        return 0;
    });
    ASSERT_GT(x, 0.0f) << "the wall stands within the hero's reach";
    // The joiner's word on its hero's shot fired right from there, away from
    // the wall, as its owner tells it at the end of the firing frame.
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false, hero,
                        0, 1, Connect::Timef(), x, y, kSpeed, 0.0f, 0.0f, 5, 3, 3, 3, 0.5f, 0.5f);
        return 0;
    });
    // A shot fired there on the joiner alone (no one's word) flies on: the
    // owner's own would.
    engine::Ref<Projectile> plain = On(1, [&] {
        return ProjectileController::SpawnProjectileLocally(HeroOn(1, 1)->projectile->gameObject(),
                                                            nullptr, x, y, kSpeed, 0.0f, 1);
    });
    Step(15);  // the word ran on every peer (their view is a tenth behind)
    EXPECT_TRUE(plain && !On(1, [&] { return plain->gameObject().IsDestroyRequested(); }))
        << "a shot from the owner's spawn point flies on";
    EXPECT_EQ(ShotsOfTheJoinersHero(0), 1) << "the host's copy flies on too";
    EXPECT_EQ(ShotsOfTheJoinersHero(2), 1) << "and the other joiner's";
}

}  // namespace
