// Backdrop chains: ends of one depth pair in the level's doodad order, the
// lower or left end builds the links, and taking an end away removes both ends'
// links without touching the level's doodad list.

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/backdrop/background_chain.hpp"

namespace {

struct ChainFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::GameObject& linkTemplate = engine.CreateObject("Link");

    void SetUp() override { Map::SetMapData(std::make_shared<MapData>(20, 10)); }
    void TearDown() override { Map::SetMapData(nullptr); }

    // An end at `at` of depth `dist`, listed in the level's doodads.
    BackgroundChain& End(engine::Vector3 at, DoodadType dist = DoodadType::Parallax1) {
        auto& go = engine.CreateObject("Chain end");
        go.transform().SetPosition(at);
        auto& anchor = go.CreateChild("Anchor");
        anchor.AddComponent<engine::Rigidbody2D>().SetIsKinematic(true);
        auto& chain = go.AddComponent<BackgroundChain>();
        chain.parallaxDist = dist;
        chain.anchor = &anchor.transform();
        chain.link1 = chain.link2 = &linkTemplate;
        chain.rigidBody = anchor.GetComponent<engine::Rigidbody2D>();
        // Each record is told apart by its cell: the n-th listed stands in column n.
        const int n = static_cast<int>(Map::GetMapData()->DoodadList().size());
        auto record =
            std::make_shared<DoodadInfo>(GridPoint::New(n, 0), DoodadType::ParallaxDecoration, 0);
        record->entity = &go;
        Map::GetMapData()->DoodadList().push_back(record);
        return chain;
    }
    void Settle() { engine.StepFrames(6); }  // past the pairing's 0.05 s
};

TEST_F(ChainFixture, EndsOfOneDepthPairInListOrder) {
    BackgroundChain& a = End({0, 100, 8});
    BackgroundChain& far = End({30, 100, 8}, DoodadType::Parallax3);
    BackgroundChain& b = End({50, 100, 8});
    BackgroundChain& c = End({80, 100, 8});
    Settle();
    EXPECT_EQ(a.otherEnd.get(), &b);
    EXPECT_EQ(b.otherEnd.get(), &a);
    EXPECT_EQ(c.otherEnd.get(), nullptr);
    EXPECT_EQ(far.otherEnd.get(), nullptr);
    EXPECT_TRUE(c.links.empty());
}

TEST_F(ChainFixture, TheLeftEndBuildsLinksEveryLinkLengthAndAHiddenLast) {
    BackgroundChain& left = End({0, 100, 8});
    BackgroundChain& right = End({50, 100, 8});
    Settle();
    EXPECT_TRUE(right.links.empty());
    ASSERT_EQ(left.links.size(), 3u);
    const float xs[] = {20, 40, 50};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(left.links[i]->transform().position().x, xs[i], 0.5f) << i;
    // Only the last link is held.
    EXPECT_FLOAT_EQ(left.links[0]->gravityScale(), 0.1f);
}

TEST_F(ChainFixture, TakingAnEndAwayKeepsTheDoodadList) {
    BackgroundChain& low = End({0, 50, 8});
    BackgroundChain& high = End({40, 90, 8});
    End({90, 90, 8}, DoodadType::Parallax2);
    Settle();
    ASSERT_FALSE(low.links.empty());
    engine.Destroy(high.gameObject());
    engine.Step();
    EXPECT_TRUE(low.links.empty());
    std::vector<int> order;
    for (const auto& r : Map::GetMapData()->DoodadList()) order.push_back(r->position->collumn);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace
