// The chains: an anchored chain climbs from its object to the block above in
// links 6 apart, cracks its weak link on the second strain and snaps it on the
// third, and the break runs down to the object; the weak link is drawn from
// the level's seed. A shaft chain fills its gap with links, holds the block
// under it, counts pulls 0.3 s apart and lets the block go on the third.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "character_fixture.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/networking.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/shaft_chain.hpp"
#include "peer_group.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"

namespace {
using namespace units_test;

// The grid's collision, with a sphere touching the block of the cell its
// centre lies in: what the chains' scans of the grid ask.
class GridCellCollision : public GridMapCollision {
  public:
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3 p, float, int) override {
        Block* b = Map::GetBlock(Map::GetCollumn(p.x), Map::GetRow(p.y));
        if (b == nullptr) return {};
        return {&b->gameObject()};
    }
};

// The ground masks a loaded level sets, which the chains' scans and rays use.
void GroundMasks() {
    const int ground = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    Map::State().groundLayerStrict = ground;
    if (Map::State().groundLayer == 0) Map::State().groundLayer = ground;
}

TEST(ChainWeakLink, IsTheOddLinkTwiceTheDrawOnKeptInsideTheChain) {
    struct Case {
        int draw, links, expected;
    } cases[] = {
        {2, 20, 5}, {3, 20, 7}, {4, 20, 9}, {5, 20, 11},  // long chains: link 5, 7, 9 or 11
        {5, 4, 3},  {2, 4, 3},                            // four links: the fourth
        {3, 1, 0},                                        // one link: that link
        {2, 5, 3},                                        // clamped to 4, even: one lower
        {5, 7, 5},                                        // clamped to 6, even: one lower
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChainAnchor::WeakLinkIndex(c.draw, c.links), c.expected)
            << "draw " << c.draw << " of " << c.links << " links";
}

// A thing hung from the block at row 9 over an empty column: its disturbance
// and collapse are seen.
struct Hung : public KavoxObject {
    KAVOX_COMPONENT(Hung, KavoxObject)
  public:
    int disturbed = 0;
    void Disturb() override {
        ++disturbed;
        KavoxObject::Disturb();
    }
};
KAVOX_REGISTER(Hung) {}

class AnchoredChains : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(12, 12);
        GroundMasks();
        Put(engine_, 5, 9);
        Networking::SetSeed(1234);
        engine_.RegisterTemplate(
            "Chain Link", [](engine::GameObject& go) { go.AddComponent<DoodadChainLink>(); });
    }
    ChainAnchor& HangAt(float x, float y) {
        auto& go = engine_.CreateObject("hung");
        go.transform().SetPosition({x, y, 0.0f});
        hung = &go.AddComponent<Hung>();
        auto& anchor = go.AddComponent<ChainAnchor>();
        Frames(2);
        return anchor;
    }
    Hung* hung = nullptr;
};

TEST_F(AnchoredChains, ClimbsSixApartToTheBlockAboveAndTheWeakLinkIsDrawnFromTheLevelSeed) {
    ChainAnchor& anchor = HangAt(Map::GetBlockCenterX(5), 40.0f);
    // From y 48 up in steps of 6 until the block of row 9 (y 136..152) is
    // 2 below the next place: 48, 54, ..., 132 (15 links).
    ASSERT_EQ(anchor.links.size(), 15u);
    for (std::size_t i = 0; i < anchor.links.size(); ++i)
        EXPECT_FLOAT_EQ(anchor.links[i]->transform().position().y, 48.0f + 6.0f * i) << i;
    EXPECT_EQ(anchor.links.back()->aboveBock, Map::GetBlock(5, 9));
    EXPECT_TRUE(anchor.links[0]->useSecondFrame);
    EXPECT_FALSE(anchor.links[1]->useSecondFrame);
    EXPECT_TRUE(anchor.links[2]->useSecondFrame);
    // The weak link is 5, 7, 9 or 11 up, and the same for every peer with the
    // level's seed: a second chain from the same place picks the same one.
    int weak = -1;
    for (std::size_t i = 0; i < anchor.links.size(); ++i)
        if (anchor.links[i] == anchor.weakLink) weak = static_cast<int>(i);
    EXPECT_TRUE(weak == 5 || weak == 7 || weak == 9 || weak == 11) << weak;
    engine::Engine other;
    {
        engine::Engine::Scope scope(other);
        other.AddService(std::make_unique<GridMapCollision>());
        MakeLevel(12, 12);
        Fill(other, 0, 11, 0, 0);
        Put(other, 5, 9);
        GroundMasks();
        Networking::SetSeed(1234);
        other.RegisterTemplate("Chain Link",
                               [](engine::GameObject& go) { go.AddComponent<DoodadChainLink>(); });
        auto& go = other.CreateObject("hung");
        go.transform().SetPosition({Map::GetBlockCenterX(5), 40.0f, 0.0f});
        go.AddComponent<Hung>();
        auto& twin = go.AddComponent<ChainAnchor>();
        for (int i = 0; i < 2; ++i) other.Step();
        ASSERT_EQ(twin.links.size(), anchor.links.size());
        EXPECT_EQ(twin.links[static_cast<std::size_t>(weak)], twin.weakLink);
    }
}

TEST_F(AnchoredChains, AnotherLevelSeedMayCrackAnotherLink) {
    std::set<int> picked;
    for (int seed = 1; seed <= 8; ++seed) {
        Networking::SetSeed(seed);
        ChainAnchor& anchor = HangAt(Map::GetBlockCenterX(5), 40.0f);
        for (std::size_t i = 0; i < anchor.links.size(); ++i)
            if (anchor.links[i] == anchor.weakLink) picked.insert(static_cast<int>(i));
        engine_.DestroyImmediate(anchor.gameObject());
    }
    EXPECT_GT(picked.size(), 1u) << "the draw follows the level's seed";
    for (int i : picked) EXPECT_TRUE(i == 5 || i == 7 || i == 9 || i == 11) << i;
}

TEST_F(AnchoredChains, TheSecondStrainCracksTheWeakLinkTheThirdSnapsItAndTheBreakRunsDown) {
    // The crack and the snap, as heard: full volume, the crack at a pitch in
    // [0.9, 1.2], the snap in [0.8, 1.2].
    struct Ear : SoundFeedback {
        std::vector<std::array<float, 2>> heard;  // the snaps: volume, pitch
        void PlayNamedClipAt(const std::string& name, float volume, V3, float pitch) override {
            if (name == "chain_snap") heard.push_back({volume, pitch});
        }
    } ear;
    SoundFeedback::Install(&ear);
    ChainAnchor& anchor = HangAt(Map::GetBlockCenterX(5), 40.0f);
    DoodadChainLink* weak = anchor.weakLink.get();
    ASSERT_NE(weak, nullptr);
    anchor.StrainChain();
    EXPECT_FALSE(weak->weakened);
    EXPECT_TRUE(ear.heard.empty()) << "the first strain is silent";
    anchor.StrainChain();
    EXPECT_TRUE(weak->weakened);
    EXPECT_FALSE(weak->collapsed);
    anchor.StrainChain();
    EXPECT_TRUE(weak->collapsed);
    SoundFeedback::Uninstall(&ear);
    ASSERT_EQ(ear.heard.size(), 2u);
    EXPECT_EQ(ear.heard[0][0], 1.0f);
    EXPECT_GE(ear.heard[0][1], 0.9f);
    EXPECT_LE(ear.heard[0][1], 1.2f);
    EXPECT_EQ(ear.heard[1][0], 1.0f);
    EXPECT_GE(ear.heard[1][1], 0.8f);
    EXPECT_LE(ear.heard[1][1], 1.2f);
    EXPECT_EQ(hung->disturbed, 0) << "the break has not reached the object yet";
    Frames(60);  // 0.05 s a link down to the bottom
    for (auto& l : anchor.links) {
        const bool below = l->transform().position().y < weak->transform().position().y;
        const bool above = l->transform().position().y > weak->transform().position().y;
        if (below) EXPECT_TRUE(l->collapsed);
        if (above) EXPECT_FALSE(l->collapsed) << "the links above the break stay";
    }
    EXPECT_GE(hung->disturbed, 1) << "the object is let go";
    anchor.StrainChain();
    EXPECT_EQ(anchor.strainCount, 4) << "later strains do nothing more";
}

TEST_F(AnchoredChains, AnObjectRestingOnABlockGetsNoChainAndStrainsDoNothing) {
    ChainAnchor& anchor = HangAt(Map::GetBlockCenterX(5), 16.0f);
    EXPECT_TRUE(anchor.links.empty());
    EXPECT_EQ(anchor.weakLink.get(), nullptr);
    for (int i = 0; i < 3; ++i) anchor.StrainChain();
    EXPECT_EQ(hung->disturbed, 0);
}

TEST_F(AnchoredChains, TheLinksFollowTheObjectFadingTowardTheTop) {
    ChainAnchor& anchor = HangAt(Map::GetBlockCenterX(5), 40.0f);
    const float x0 = anchor.links[0]->transform().position().x;
    hung->transform().SetPosition({Map::GetBlockCenterX(5) + 15.0f, 40.0f, 0.0f});
    Frames(1);
    const float n = static_cast<float>(anchor.links.size());
    EXPECT_FLOAT_EQ(anchor.links[0]->transform().position().x, x0 + 15.0f);
    EXPECT_FLOAT_EQ(anchor.links.back()->transform().position().x, x0 + 15.0f / n);
}

class ShaftChains : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    ShaftChains() { engine_.AddService(std::make_unique<GridCellCollision>()); }
    void SetUp() override {
        MakeLevel(12, 12);
        Fill(engine_, 0, 11, 0, 0);
        GroundMasks();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    DoodadChain& ChainAt(int c, int r) {
        auto& go = engine_.CreateObject("chain");
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        auto& chain = go.AddComponent<DoodadChain>();
        Frames(2);
        return chain;
    }
};

TEST_F(ShaftChains, FillTheGapWithLinksAndNameTheThirdTheWeakest) {
    struct Case {
        int roof, floor;  // the rows of ground above and below the chain's column
        std::size_t links;
    } cases[] = {{6, 4, 3}, {8, 4, 7}};
    for (const Case& c : cases) {
        const int col = c.roof;  // one column per case
        Put(engine_, col, c.roof);
        Put(engine_, col, c.floor);
        DoodadChain& chain = ChainAt(col, c.floor + 1);
        EXPECT_EQ(chain.topRow, c.roof - 1);
        EXPECT_EQ(chain.botRow, c.floor + 1);
        ASSERT_EQ(chain.links.size(), c.links);
        EXPECT_EQ(chain.weakestLink, chain.links[2]);
        // Made from the top row down, 8 apart; the bottom row lists its lower
        // link before its main and upper ones. One row: lower, main, upper.
        const float top = Map::GetBlockCenterY(c.roof - 1),
                    bottom = Map::GetBlockCenterY(c.floor + 1);
        if (c.links == 3) {
            EXPECT_FLOAT_EQ(chain.links[0]->transform().position().y, bottom - 8.0f);
            EXPECT_FLOAT_EQ(chain.links[1]->transform().position().y, bottom);
            EXPECT_FLOAT_EQ(chain.links[2]->transform().position().y, bottom + 8.0f);
        } else {
            EXPECT_FLOAT_EQ(chain.links[0]->transform().position().y, top);
            EXPECT_FLOAT_EQ(chain.links[1]->transform().position().y, top + 8.0f);
            EXPECT_FLOAT_EQ(chain.links[2]->transform().position().y, top - 16.0f);
            EXPECT_FLOAT_EQ(chain.links[c.links - 3]->transform().position().y, bottom - 8.0f);
        }
        EXPECT_EQ(Map::GetStaticDoodad(col, c.floor + 1), &chain);
    }
}

TEST_F(ShaftChains, InGroundOrWithNoGroundAboveItBuildsNothingButIsStillKnown) {
    Put(engine_, 3, 5);
    DoodadChain& inside = ChainAt(3, 5);
    EXPECT_TRUE(inside.links.empty());
    EXPECT_EQ(Map::GetStaticDoodad(3, 5), &inside);
    DoodadChain& open = ChainAt(8, 4);  // nothing above column 8
    EXPECT_TRUE(open.links.empty());
    EXPECT_EQ(open.topRow, -1);
}

TEST_F(ShaftChains, HoldsTheBlockBelowAndTheThirdPullAtLeastAThirdOfASecondApartTearsIt) {
    Put(engine_, 6, 8);
    Block& held = Put(engine_, 6, 4);
    DoodadChain& chain = ChainAt(6, 6);
    ASSERT_EQ(chain.botRow, 5);
    EXPECT_EQ(held.extras().supportedBy.get(), &chain);
    chain.PullChainFromBelow();
    Frames(6);  // 0.1 s: counts as the same pull
    chain.PullChainFromBelow();
    EXPECT_EQ(chain.weakestLink->health, 2);
    Frames(20);
    chain.PullChainFromBelow();
    EXPECT_EQ(chain.weakestLink->health, 1);
    EXPECT_FALSE(chain.collapsed);
    Frames(20);
    chain.PullChainFromBelow();
    EXPECT_TRUE(chain.collapsed);
    EXPECT_EQ(held.extras().supportedBy.get(), nullptr) << "the block below is let go";
    // The links come loose one after the other and are gone within a few seconds.
    Frames(60 * 4);
    for (auto& l : chain.links) EXPECT_EQ(l.get(), nullptr);
}

// Three peers, each with a crate hung on a shaft chain from the block at row
// 8; a client whose unit stands by the crate disturbs it three times, 0.4 s
// apart: every peer pulls alike, tears the same chain on the third and drops
// the same crate.
TEST(ChainPeers, ThreePeersTearTheSameChainAndDropTheSameCrate) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    std::vector<DoodadChain*> chains;
    std::vector<FallingBlock*> crates;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            engine::Engine& e = *peers.engines[i];
            e.AddService(std::make_unique<GridCellCollision>());
            MakeLevel(12, 12);
            Fill(e, 0, 11, 0, 0);
            GroundMasks();
            Put(e, 6, 8);
            auto& go = e.CreateObject("crate");
            go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
            go.transform().SetPosition(Map::GetCenterPosition(6, 4));
            auto& crate = go.AddComponent<FallingBlock>();
            crate.groundType = GroundType::WoodenBlock;
            crate.collumn = 6;
            crate.row = 4;
            (*Map::State().blocks)(6, 4) = &crate;
            RegisterDeterministic(go);
            crates.push_back(&crate);
            auto& chainGo = e.CreateObject("chain");
            chainGo.transform().SetPosition(Map::GetCenterPosition(6, 6));
            chains.push_back(&chainGo.AddComponent<DoodadChain>());
            RegisterDeterministic(chainGo);
            // The client's unit, a few cells from the crate: its word counts.
            auto& unitGo = e.CreateObject("client's unit");
            auto& unit = unitGo.AddComponent<TestMarvadiAnim>();
            RegisterDeterministic(unitGo);
            unit.SetOwner(PID(std::uint8_t{7}));
            unit.SetXY(Map::GetCenterPosition(3, 1).x, Map::GetCenterPosition(3, 1).y);
            return 0;
        });
    peers.Step(3);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(chains[i]->links.size(), 7u) << "peer " << i;
        ASSERT_EQ(crates[i]->extras().supportedBy.get(), chains[i]) << "peer " << i;
    }
    for (int pull = 0; pull < 3; ++pull) {
        peers.On(1, [&] {
            crates[1]->DisturbNetworked();
            return 0;
        });
        peers.Step(24);  // 0.4 s: the call has reached every peer
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(chains[i]->collapsed, pull == 2) << "peer " << i << " after pull " << pull;
    }
    EXPECT_TRUE(peers.StepUntil(
        [&] {
            for (auto* c : crates)
                if (c->y > Map::GetBlockCenterY(3)) return false;
            return true;
        },
        240))
        << "the crate drops on every peer";
}

}  // namespace
