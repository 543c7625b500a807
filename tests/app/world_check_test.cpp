// The network play check's hash: a hero's state hashes the same as its owner
// captured it and as another peer reads it off the wire.
#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/world_check.hpp"
#include "map/map.hpp"
#include "net/network_object.hpp"
#include "net/registry.hpp"
#include "net/sync_controller.hpp"
#include "net/vantor_stream.hpp"
#include "units/character_controller.hpp"

namespace {

class WorldCheckHash : public level_test::LevelFixture {
  protected:
    // A hero of player 0 standing at its spawn point, as the level loads.
    void SetUp() override {
        engine_.sceneLoaded.Add(&engine_, 1, [this](engine::SceneInfo, engine::LoadSceneMode) {
            engine::Engine::Scope scope(engine_);
            auto& go = engine_.CreateObject("Hero");
            go.transform().SetPosition(Map::GetSpawnPointPosition(0));
            go.AddComponent<TestMarvadiAnim>().SetUpHero(0, true);
        });
    }

    // The hero's state as its owner sends it, and as a peer reads it back.
    std::pair<State, State> SentAndReceived(TestMarvadiAnim& hero) {
        State sent = CaptureState(Registry::GetNID(hero), hero);
        VantorStream stream(Registry::Resolver());
        stream.Serialize(sent);
        std::vector<State> read = SyncController::DeserializeAllProperties(stream.ByteArray());
        EXPECT_EQ(read.size(), 1u);
        return {sent, read.empty() ? State{} : read.front()};
    }
    static bool RidesNothing(const State& sent) {
        for (const WireValue& v : sent.values)
            if (const auto* o = std::any_cast<engine::Object*>(&v)) return *o == nullptr;
        return false;
    }
};

TEST_F(WorldCheckHash, AStateHashesAlikeOnItsOwnerAndAfterTheWire) {
    auto record = level_test::Draw({
        "..X.............",
        "................",
        "................",
        "................",
        "................",
        "................",
        "################",
    });
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;
    Load(std::move(record));
    engine::Ref<TestMarvadiAnim> hero = engine_.FindObjectOfType<TestMarvadiAnim>();
    ASSERT_TRUE(hero);

    // Falling from the spawn point, he rides nothing: the reference to no
    // parent arrives as no value at all.
    engine_.StepFrames(3);
    auto [fallingSent, fallingRead] = SentAndReceived(*hero);
    ASSERT_TRUE(RidesNothing(fallingSent));
    EXPECT_EQ(app::WorldCheck::HashState(fallingSent), app::WorldCheck::HashState(fallingRead));

    // On the ground, the same.
    engine_.StepFrames(180);
    auto [standingSent, standingRead] = SentAndReceived(*hero);
    EXPECT_EQ(app::WorldCheck::HashState(standingSent), app::WorldCheck::HashState(standingRead));
}

}  // namespace
