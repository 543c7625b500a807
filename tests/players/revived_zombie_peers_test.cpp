// A dead soldier raised as a zombie by a joiner's hero, on three peers: the
// zombie gives off its aura (a puff of the effects riding on its transform)
// now and then and follows his reviver's walk, and every peer keeps the same
// zombie (his health, whether a zombie, his action state) and the same heroes.

#include "map/map.hpp"
#include "players_fixture.hpp"
#include "units/unit_effects.hpp"

namespace {

using players_test::PlayerPeers;

class RevivedZombiePeers : public PlayerPeers {
  protected:
    // The level's one soldier on peer i.
    TestMarvadiAnim* SoldierOn(std::size_t i) {
        return On(i, [&]() -> TestMarvadiAnim* {
            auto& units = Map::State().units;
            for (std::size_t k = 0; k < units.Count(); ++k)
                if (auto* c = dynamic_cast<TestMarvadiAnim*>(units[k].get()); c && !c->IsHero())
                    return c;
            return nullptr;
        });
    }
};

TEST_F(RevivedZombiePeers, TheZombiesAuraRidesOnItAndEveryPeerKeepsTheSameWorld) {
    StartLevel({std::string(40, '.'), std::string(40, '.'), "..X.X...M" + std::string(31, '.'),
                std::string(40, '#')},
               3);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 1), nullptr) << "the joiner's hero is in";
    ASSERT_NE(SoldierOn(0), nullptr);
    peers.Step(60);
    On(0, [&] {
        SoldierOn(0)->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(60);
    std::vector<std::size_t> childrenBefore;
    for (std::size_t i = 0; i < 3; ++i)
        childrenBefore.push_back(On(i, [&] { return SoldierOn(i)->transform().childCount(); }));
    // The joiner's hero raises him, as his revive pulse does.
    ASSERT_TRUE(On(1, [&] {
        TestMarvadiAnim* soldier = SoldierOn(1);
        return MapUnitEffects::ReviveDeadUnits(soldier->x - 4.0f, soldier->y, 15.0f, 1, 1, true,
                                               HeroOn(1, 1), false);
    }));
    // Twelve seconds: the aura comes at 0.4 s and every 2 to 4 s after, while
    // the reviver walks right and back and the zombie follows.
    bool auraSeen = false;
    for (int f = 0; f < 60 * 12; ++f) {
        On(1, [&] {
            TestMarvadiAnim* h = HeroOn(1, 1);
            h->right = (f / 120) % 2 == 0;
            h->left = !h->right;
            return 0;
        });
        peers.Step(1);
        auraSeen = auraSeen || On(1, [&] {
                       return SoldierOn(1)->transform().childCount() > childrenBefore[1];
                   });
    }
    EXPECT_TRUE(auraSeen) << "the aura rides on the zombie's transform on its owner";
    // The reviver stands; the zombie, a moment behind him, stands too, and
    // his last states reach every copy.
    On(1, [&] {
        HeroOn(1, 1)->right = HeroOn(1, 1)->left = false;
        return 0;
    });
    peers.Step(120);
    const auto zombie = Each<std::vector<int>>([&] {
        for (std::size_t i = 0; i < 3; ++i)
            if (&SoldierOn(i)->gameObject().engine() == &engine::Engine::Current()) {
                TestMarvadiAnim* z = SoldierOn(i);
                // Health, whether a zombie and whether standing: where his copy
                // stands is its states' to say.
                return std::vector<int>{z->health, z->isZombie ? 1 : 0,
                                        static_cast<int>(z->actionState())};
            }
        return std::vector<int>{};
    });
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(zombie[i], zombie[0]) << "peer " << 6 + i;
    EXPECT_EQ(zombie[0][1], 1) << "still a zombie: his reviver lives";
    for (int p = 0; p < 2; ++p) {
        std::vector<int> health;
        for (std::size_t i = 0; i < 3; ++i) health.push_back(HeroOn(i, p)->health);
        EXPECT_EQ(health, std::vector<int>(3, health[0])) << "slot " << p;
        EXPECT_GT(health[0], 0) << "slot " << p;
    }
}

}  // namespace
