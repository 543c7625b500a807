// Off-screen deactivation on two peers: each peer switches off what its own
// camera does not see and wakes it when the camera comes near; the copy of
// another peer's synced enemy stays switched off there, and still follows its
// owner's moves.

#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "character_fixture.hpp"
#include "engine/render/camera.hpp"
#include "peer_group.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

using units_test::Fill;
using units_test::kFloor;
using units_test::MakeLevel;

TEST(OffscreenPeers, AnEnemyOffScreenSleepsAndWakesOnEachPeerAsItsCameraComesNear) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            MakeLevel(100, 10);
            Fill(*peers.engines[i], 0, 99, 0, 0);
            auto& cam = engine::GameObject::Create("Main Camera");
            cam.AddComponent<engine::Camera>().SetOrthographicSize(64.0f);
            cam.GetComponent<engine::Camera>()->SetAspect(16.0f / 9.0f);
            cam.AddComponent<SortOfFollow>();
            // A scene's trigger holds the view: no hero is framed here.
            SortOfFollow::SetControlledByTriggerAction(true);
            SortOfFollow::S().followPos = {120, 64, -10};
            cam.transform().SetPosition({120, 64, -10});
            return 0;
        });
    auto mooks = peers.OnEach<TestMarvadiAnim>("mook");
    std::vector<DisableWhenOffCamera*> offs;
    for (std::size_t i = 0; i < 2; ++i)
        offs.push_back(peers.On(i, [&] {
            TestMarvadiAnim& m = *mooks[i];
            m.SetOwner(PID(std::uint8_t{6}));
            m.SetXY(1000.0f, kFloor);
            m.SetPosition();
            m.EnableSyncing(true, true);
            m.gameObject().AddComponent<PolymorphicAI>();
            auto& off = m.gameObject().AddComponent<DisableWhenOffCamera>();
            off.Awake();  // it was added after the unit: find the brain again
            return &off;
        }));
    peers.Step(20);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(mooks[i]->enabled()) << "peer " << i << " does not see it";
        EXPECT_TRUE(offs[i]->DidDisable());
    }

    // Both cameras come near: the owner's enemy wakes, the copy stays off.
    auto look = [&](std::size_t peer, float x) {
        peers.On(peer, [&] {
            SortOfFollow::S().followPos = {x, 64, -10};
            return 0;
        });
    };
    look(0, 950);
    look(1, 950);
    peers.Step(20);
    EXPECT_TRUE(mooks[0]->enabled());
    EXPECT_FALSE(mooks[1]->enabled()) << "the owner runs it";

    // The owner moves it; the copy on screen follows.
    for (int f = 0; f < 30; ++f) {
        peers.On(0, [&] {
            mooks[0]->SetXY(mooks[0]->x - 1.0f, kFloor);
            mooks[0]->SetPosition();
            return 0;
        });
        peers.Step(1);
    }
    peers.Step(20);
    EXPECT_NEAR(mooks[1]->transform().position().x, mooks[0]->transform().position().x, 0.5f);
    EXPECT_LT(mooks[1]->transform().position().x, 995.0f);

    // The owner's camera goes away again: its enemy sleeps.
    look(0, 120);
    peers.Step(20);
    EXPECT_FALSE(mooks[0]->enabled());
}

}  // namespace
