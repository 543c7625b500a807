// A plain doodad dies where a shot hits it, and that may be on one peer alone:
// another peer's copy of the shot can come after the doodad fell there (its
// fall came over the network first) and hit nothing. The peer where it died
// tells the others, so every peer holds it dead, as the world hash shows.

#include "../players/players_fixture.hpp"

#include <string>
#include <vector>

#include "objects/doodad.hpp"
#include "objects/tortured_villager.hpp"
#include "rules/world_hash.hpp"

namespace {

using players_test::PlayerPeers;

class DoodadDeathPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        // The first level's captive is tied to a post, a plain doodad.
        StartShippedLevel("01_first_steps.bytes", 4701, 47, 3);
        ASSERT_FALSE(HasFatalFailure());
    }
    static Doodad* Post() {
        for (TorturedVillager* t :
             engine::Engine::Current().FindObjectsOfType<TorturedVillager>(true))
            if (auto* d = t->gameObject().GetComponent<Doodad>()) return d;
        return nullptr;
    }
    static std::vector<std::string> DoodadItems() {
        for (const WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true))
            if (p.name == "doodads") return p.items;
        return {};
    }
};

TEST_F(DoodadDeathPeers, APostAJoinerShotDeadIsDeadOnEveryPeer) {
    ASSERT_EQ(Each<bool>([] { return Post() != nullptr; }), std::vector<bool>(3, true));
    const std::vector<std::uint64_t> ids =
        Each<std::uint64_t>([] { return Registry::KeyOf(Post()->Nid()); });
    ASSERT_EQ(ids, std::vector<std::uint64_t>(3, ids[0]));
    // The joiner's shot kills the post there; the others' copies miss it.
    On(1, [&] {
        bool shown = false;
        Post()->DamageOptional(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, HeroOn(1, 1)),
                               shown);
        return 0;
    });
    ASSERT_TRUE(On(1, [] { return Post()->isDead; }));
    peers.Step(30);
    EXPECT_EQ(Each<bool>([] { return Post()->isDead && Post()->collapsed; }),
              std::vector<bool>(3, true));
    const auto items = Each<std::vector<std::string>>(DoodadItems);
    EXPECT_EQ(items[0], items[1]);
    EXPECT_EQ(items[2], items[1]);
}

TEST_F(DoodadDeathPeers, ALyingPeerWithNothingNearCannotKillAPost) {
    // The second joiner plays no hero, so no shot of its own reaches the post.
    ASSERT_EQ(HeroOn(2, 2), nullptr);
    On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Post(), "DeathRPC"), false);
        return 0;
    });
    peers.Step(30);
    EXPECT_FALSE(On(0, [] { return Post()->isDead; }));
    EXPECT_FALSE(On(1, [] { return Post()->isDead; }));
}

}  // namespace
