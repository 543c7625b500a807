// "The palm grove" on three peers: the joiner's hero shoots the barrel, and the
// blast that every peer runs on its word bends both trees, strips the same
// leaves and shakes the same coconuts down everywhere. Every peer breaks its
// own coconuts; only the host, whose they are, tells the others they are gone,
// so no peer sends a word the others refuse.

#include "../players/players_fixture.hpp"

#include <filesystem>
#include <memory>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "terrain/barrel_block.hpp"

namespace {

using players_test::PlayerPeers;

class PalmGrovePeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel("46_palm_grove.bytes", 4646, 46, 3);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(2, 1));
    }
    template <class T>
    static T* At(DoodadType type, int c, int r) {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == type && d->position->collumn == c && d->position->row == r &&
                d->entity.get())
                return d->entity.get()->GetComponentInChildren<T>();
        return nullptr;
    }
};

TEST_F(PalmGrovePeers, AJoinersShotBarrelBendsTheSameTreesAndDropsTheSameCoconutsEverywhere) {
    const auto leaves = [](int c) {
        return [c] { return At<TreeFoliage>(DoodadType::Tree, c, 3)->totalLeaves; };
    };
    const auto hanging = [] { return At<CoconutTree>(DoodadType::Tree, 15, 3)->Hanging(); };
    ASSERT_EQ(Each<int>(hanging), (std::vector<int>(3, 3)));
    const std::vector<int> fullLeft = Each<int>(leaves(12));

    On(1, [&] {
        auto* barrel = dynamic_cast<BarrelBlock*>(Map::GetBlock(19, 3));
        barrel->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, HeroOn(1, 1)));
        return 0;
    });
    // Each peer runs the blast once the joiner's word reaches it; a tree bends
    // 0.32 s after that.
    std::vector<float> mostLeft(3, 0.0f), mostRight(3, 0.0f);
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                mostLeft[i] =
                    std::max(mostLeft[i], At<TreeFoliage>(DoodadType::Tree, 12, 3)->angleOffset);
                mostRight[i] =
                    std::min(mostRight[i], At<TreeFoliage>(DoodadType::Tree, 26, 3)->angleOffset);
                return 0;
            });
    }
    EXPECT_EQ(Each<bool>([] {
                  return Map::GetBlock(19, 3) == nullptr ||
                         dynamic_cast<BarrelBlock*>(Map::GetBlock(19, 3))->Exploded();
              }),
              (std::vector<bool>(3, true)));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(mostLeft[i], 2.0f) << "peer " << i;
        EXPECT_LT(mostRight[i], -2.0f) << "peer " << i;
    }
    peers.Step(180);
    const std::vector<int> leftLeaves = Each<int>(leaves(12));
    EXPECT_EQ(leftLeaves, (std::vector<int>(3, leftLeaves[0])));
    EXPECT_LT(leftLeaves[0], fullLeft[0]) << "the blast stripped leaves";
    EXPECT_EQ(Each<int>(leaves(26)), (std::vector<int>(3, Each<int>(leaves(26))[0])));
    const std::vector<int> left = Each<int>(hanging);
    EXPECT_EQ(left, (std::vector<int>(3, left[0])));
    EXPECT_LT(left[0], 3);
    EXPECT_EQ(Each<bool>([] { return At<TreeFoliage>(DoodadType::Tree, 12, 3)->resting; }),
              (std::vector<bool>(3, true)))
        << "back at rest on every peer";
}

TEST_F(PalmGrovePeers, TheCoconutsABlastShookDownBreakOnEveryPeerWithNoWordRefused) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    On(1, [&] {
        auto* barrel = dynamic_cast<BarrelBlock*>(Map::GetBlock(19, 3));
        barrel->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, HeroOn(1, 1)));
        return 0;
    });
    const auto loose = [] {
        int n = 0;
        for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
            if (!c->gameObject().isTemplate() && c->transform().parent() == nullptr) ++n;
        return n;
    };
    ASSERT_TRUE(peers.StepUntil([&] { return Each<int>(loose)[0] > 0; }, 120)) << "shaken down";
    // Shots every peer runs crack them open where they lie: first on the joiner
    // (its frames run a little ahead), some frames later on the others.
    peers.Step(30);
    const auto crack = [] {
        for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
            if (!c->gameObject().isTemplate() && c->transform().parent() == nullptr)
                for (int shot = 0; shot < 6; ++shot) c->Knock(0.0f, 0.0f, 0.0f, 10.0f);
        return 0;
    };
    On(1, crack);
    ASSERT_TRUE(peers.StepUntil([&] { return On(1, loose) == 0; }, 30)) << "broken on the joiner";
    peers.Step(10);
    On(0, crack);
    On(2, crack);
    ASSERT_TRUE(peers.StepUntil([&] { return Each<int>(loose) == std::vector<int>(3, 0); }, 120))
        << "broken on every peer";
    peers.Step(10);  // any word of their end has reached every peer
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(logs[i]->Contains("Refused")) << "peer " << 6 + i << " refused a call";
    EXPECT_EQ(Each<int>([] { return At<CoconutTree>(DoodadType::Tree, 15, 3)->Hanging(); }),
              (std::vector<int>(3, Each<int>([] {
                                    return At<CoconutTree>(DoodadType::Tree, 15, 3)->Hanging();
                                })[0])));
}

}  // namespace
