// "The palm grove" on three peers: the palm's coconuts come down from a hard
// shake of its crown. Every peer shakes its own copy of the tree, each on its
// own view of the shots and blasts that meet it, so a shot through the crown
// can shake it on one peer and miss it on another. The coconuts drop only on
// the host's word, held to a moment on the level's clock, and fall on one
// frame everywhere; each peer once knocked them down from its own shake, and
// a shake on one peer alone left them hanging on the others.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/console/console.hpp"
#include "fixed_view.hpp"
#include "map/doodad_info.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/grenades/thrown_objects.hpp"

namespace {

using players_test::PlayerPeers;

class PalmShakePeers : public PlayerPeers {
  protected:
    ~PalmShakePeers() override {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [] { return CameraFeedback::Install(nullptr), 0; });
    }
    void SetUp() override {
        // Every place in the jungle trees' crowns holds a coconut.
        StartShippedLevel("46_palm_grove.bytes", 4646, 46, 3,
                          [](MapData& data) { data.coconutProbability = 1.0f; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(2, 1));
        ASSERT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 3)));
    }
    // The jungle tree left of the palm.
    static TreeFoliage* JungleTree() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::Tree && d->position->collumn == 12 &&
                d->position->row == 3 && d->entity.get())
                return d->entity.get()->GetComponentInChildren<TreeFoliage>();
        return nullptr;
    }
    static CoconutTree* Palm() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::Tree && d->position->collumn == 15 &&
                d->position->row == 3 && d->entity.get())
                return d->entity.get()->GetComponentInChildren<CoconutTree>();
        return nullptr;
    }
    // A shot from the left through the crown, as hard as a rifle's bullet
    // shakes it, on peer i alone.
    void ShakeOn(std::size_t i) {
        On(i, [] {
            Palm()->Shake(1.0f, 0.0f, 80.0f, 1.0f, true);
            return 0;
        });
    }
    // The palm's leftmost coconut on peer i.
    Coconut* First(std::size_t i) {
        return On(i, [] { return Palm()->coconuts.front().get(); });
    }
    // The host tells the others the first coconut falls half a second from now.
    void TellFall(std::size_t sender, float xI, float yI) {
        Coconut* c = First(sender);
        On(sender, [&] {
            const double at = static_cast<double>(PingController::HostTime()) + 0.5;
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("FallRPC"), true, c,
                            xI, yI, true, at);
            return 0;
        });
    }
    test_views::FixedView blind{false};
};

TEST_F(PalmShakePeers, AShakeDropsTheCoconutsOnlyOnTheHostsWordOnOneFrameEverywhere) {
    // A joiner's own shake drops nothing, there or anywhere.
    ShakeOn(1);
    peers.Step(90);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 3)))
        << "a joiner's shake";

    // The host's shake drops them on every peer, on one frame, and they fall alike.
    ShakeOn(0);
    std::vector<Coconut*> nut{First(0), First(1), First(2)};
    std::vector<int> fellAt(3, -1);
    std::vector<std::vector<engine::Vector3>> path(3);
    for (int f = 0; f < 120; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                Coconut* c = nut[i];
                if (fellAt[i] < 0 && c->transform().parent() == nullptr) fellAt[i] = f;
                if (fellAt[i] >= 0 && !c->isDead) path[i].push_back({c->x, c->y, 0.0f});
                return 0;
            });
    }
    ASSERT_GE(fellAt[0], 0) << "fell on the host";
    EXPECT_EQ(fellAt, (std::vector<int>(3, fellAt[0]))) << "fell on one frame";
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 0)));
    for (std::size_t i : {1u, 2u}) {
        ASSERT_EQ(path[i].size(), path[0].size()) << "peer " << 6 + i;
        for (std::size_t f = 0; f < path[0].size(); ++f) {
            EXPECT_EQ(path[i][f].x, path[0][f].x) << "peer " << 6 + i << ", frame " << f;
            EXPECT_EQ(path[i][f].y, path[0][f].y) << "peer " << 6 + i << ", frame " << f;
        }
    }
    // Shaken from the left, it fell to the right.
    EXPECT_GT(path[0].back().x, path[0].front().x);
}

// A jungle tree shaken hard lets its coconuts go one at a time, which one and
// when the host's to decide: a joiner's shaking drops none, and each the host's
// drops falls on one frame on every peer.
TEST_F(PalmShakePeers, AJungleTreeDropsItsCoconutsOneAtATimeOnTheHostsWordEverywhere) {
    std::vector<std::vector<engine::Ref<Coconut>>> nuts(3);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            for (const auto& g : JungleTree()->coconuts)
                nuts[i].emplace_back(dynamic_cast<Coconut*>(g.get()));
            return 0;
        });
    ASSERT_EQ(nuts[0].size(), 3u) << "a coconut in every place";
    const auto shake = [&](std::size_t i) {
        On(i, [] {
            JungleTree()->Shake(1.0f, 0.0f, 200.0f, 1.0f, false);
            return 0;
        });
    };
    // Each coconut's frame off its tree on each peer.
    std::vector<std::vector<int>> fellAt(3, std::vector<int>(3, -1));
    const auto watch = [&](int frames, int from) {
        for (int f = from; f < from + frames; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [&] {
                    for (std::size_t k = 0; k < 3; ++k) {
                        Coconut* c = nuts[i][k].get();
                        if (fellAt[i][k] < 0 &&
                            (c == nullptr || c->transform().parent() == nullptr))
                            fellAt[i][k] = f;
                    }
                    return 0;
                });
        }
    };
    for (int k = 0; k < 4; ++k) shake(1);
    watch(120, 0);
    EXPECT_EQ(fellAt, (std::vector<std::vector<int>>(3, std::vector<int>(3, -1))))
        << "a joiner's shaking";
    for (int k = 0; k < 4; ++k) shake(0);
    watch(240, 120);
    int fell = 0;
    for (int at : fellAt[0]) fell += at >= 0 ? 1 : 0;
    EXPECT_GE(fell, 2) << "the host's shaking let some go";
    EXPECT_EQ(fellAt[1], fellAt[0]);
    EXPECT_EQ(fellAt[2], fellAt[0]);
}

// Joiner 7's camera sees nothing, the others' everything. A coconut on the
// loose dies once out of view, and in network play the view it asks is the one
// every peer shares: it lives as long on every peer. Asking each peer's own
// camera, it broke on joiner 7 as it left the tree.
TEST_F(PalmShakePeers, AShakenDownCoconutLivesAsLongOnEveryPeerWhateverEachCameraSees) {
    On(1, [&] { return CameraFeedback::Install(&blind), 0; });
    ShakeOn(0);
    std::vector<engine::Ref<Coconut>> nut{First(0), First(1), First(2)};
    std::vector<int> fellAt(3, -1), goneAt(3, -1);
    for (int f = 0; f < 240; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                Coconut* c = nut[i].get();
                if (fellAt[i] < 0 && c != nullptr && c->transform().parent() == nullptr)
                    fellAt[i] = f;
                if (goneAt[i] < 0 && (c == nullptr || c->isDead)) goneAt[i] = f;
                return 0;
            });
    }
    ASSERT_GE(fellAt[0], 0) << "fell on the host";
    EXPECT_EQ(fellAt, (std::vector<int>(3, fellAt[0])));
    EXPECT_EQ(goneAt, (std::vector<int>(3, goneAt[0]))) << "broken on one frame, or on none";
}

// A fall is the host's word alone, and a bounded one: a joiner's is refused,
// as is a fall faster than any shake gives, and a second while one waits.
TEST_F(PalmShakePeers, AFallIsTakenOnlyFromTheHostWithinBounds) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    TellFall(1, 0.0f, 60.0f);
    peers.Step(60);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 3)))
        << "told by a joiner";
    for (std::size_t i : {0u, 2u})
        EXPECT_TRUE(logs[i]->Contains("Refused Coconut.FallRPC from peer") &&
                    logs[i]->Contains("only the host may send it"))
            << "peer " << 6 + i;

    TellFall(0, 400.0f, 60.0f);
    TellFall(0, 0.0f, std::nanf(""));
    peers.Step(60);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 3)))
        << "out of bounds";
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(logs[i]->Contains("the fall is out of bounds")) << "peer " << 6 + i;

    // An honest fall waits for its moment and lands on the others once; a
    // second told while it waits is not held.
    TellFall(0, 0.0f, 60.0f);
    TellFall(0, 0.0f, 60.0f);
    peers.Step(12);
    for (std::size_t i : {1u, 2u}) {
        Coconut* c = First(i);
        EXPECT_TRUE(On(i, [&] { return c->fallWaiting && c->transform().parent() != nullptr; }))
            << "peer " << 6 + i;
    }
    peers.Step(60);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>{3, 2, 2}));
    for (std::size_t i : {1u, 2u}) {
        Coconut* c = First(i);
        EXPECT_EQ(On(i, [&] { return c->bulletHits; }), 1) << "peer " << 6 + i;
    }
}

}  // namespace
