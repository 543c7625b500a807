// Spilt oil and a doodad's fire step by the engine's fixed step (0.02 s).
// Each engine's own fixed steps fall on the frames its clock puts them on, and
// the clocks begin at each peer's own moment: in network play a blob counts
// its steps from the frame it was made, and a doodad's fire from the moment it
// caught, so that every peer's blob, made on one frame, and every peer's fire
// on a doodad, caught on one frame, step on the same frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "loading_peers.hpp"
#include "net/registry.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/oil_particle.hpp"

namespace {

using World::Doodads::DoodadOilParticle;

const std::vector<std::string> kFloor = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

class DoodadFirePeers : public lan_test::LoadingPeers {
  protected:
    void Play() { PlayWithFixedStepsApart(kFloor); }
    // The steps of 0.02 s that f frames of a sixtieth of a second hold.
    static float Steps(int f) { return 0.02f * static_cast<float>(5 * f / 6); }
    static DoodadOilParticle* Blob() {
        const auto& all = DoodadOilParticle::All();
        return all.empty() ? nullptr : all.front();
    }
    // The blob as peer i has it: where it is, its fire's ticks left, or "gone".
    std::string BlobOn(std::size_t i) {
        return On(i, [] {
            const DoodadOilParticle* b = Blob();
            if (!b) return std::string("gone");
            return std::to_string(std::lround(b->x * 100.0f)) + "," +
                   std::to_string(std::lround(b->y * 100.0f)) + (b->_onFire ? " fire " : " ") +
                   std::to_string(b->_burnHealth) + (b->StuckBlock() ? " stuck" : " free");
        });
    }
    static DoodadDestroyable* Bush() {
        for (auto* d : engine::Engine::Current().FindObjectsOfType<DoodadDestroyable>())
            if (d->gameObject().name() == "bush") return d;
        return nullptr;
    }
};

// A blob thrown on one frame everywhere: after f frames each peer's has taken
// floor(5f / 6) steps of 0.02 s, and it stands where the host's stands, sticks
// to the floor and burns out on the same frames.
TEST_F(DoodadFirePeers, SpiltOilStepsFromTheFrameItWasMadeOnEveryPeer) {
    Play();
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] {
            DoodadOilParticle::Spawn({200.0f, 60.0f}, 4.0f, {40.0f, 90.0f}, false);
            return 0;
        });
    int offSteps[3] = {}, apart[3] = {}, stuckOn = -1, goneOn = -1;
    for (int f = 1; f <= 3 * 60; ++f) {
        if (f == 60) {
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [] {
                    Blob()->SetAlight();
                    return 0;
                });
        }
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            const float taken = On(i, [] { return Blob() ? Blob()->_startingDeltaTime : -1.0f; });
            if (taken >= 0.0f && std::fabs(taken - Steps(f)) > 1e-3f) ++offSteps[i];
        }
        const std::string host = BlobOn(0);
        for (std::size_t i = 1; i < 3; ++i) apart[i] += BlobOn(i) != host;
        if (stuckOn < 0 && host.find("stuck") != std::string::npos) stuckOn = f;
        if (goneOn < 0 && host == "gone") goneOn = f;
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(offSteps[i], 0) << "peer " << 6 + i << ": frames its blob stood off its steps";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its blob stood apart";
    // It happened: the blob came to rest on the floor before it was set
    // alight, and its ten ticks of a tenth of a second burnt it out.
    EXPECT_GT(stuckOn, 15);
    EXPECT_LT(stuckOn, 60);
    EXPECT_GT(goneOn, 60 + 55);
    EXPECT_LT(goneOn, 60 + 75);
}

// A bush set alight on one frame everywhere: after f frames its fire has
// burnt floor(5f / 6) steps of 0.02 s of its eight seconds on every peer.
TEST_F(DoodadFirePeers, ADoodadsFireCountsItsStepsFromItsCatchOnEveryPeer) {
    Play();
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] {
            auto& go = engine::Engine::Current().CreateObject("bush");
            go.transform().SetPosition({300.0f, 16.0f, 5.0f});
            auto& d = go.AddComponent<DoodadDestroyable>();
            d.flamable = true;
            d.willExplode = false;
            d.canFall = false;
            Registry::RegisterDeterminsiticGameObject(go);
            return 0;
        });
    peers.Step(5);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [] {
            Bush()->SetAlight_Local();
            return 0;
        });
    int apart[3] = {};
    for (int f = 1; f <= 5 * 60; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            const float left = On(i, [] { return Bush() ? Bush()->burnTime : -1.0f; });
            if (std::fabs(left - (8.0f - Steps(f))) > 1e-3f) ++apart[i];
        }
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its fire stood off its steps";
}

}  // namespace
