// The built-in campaigns are each engine's own: a campaign given to one peer in
// the process is unknown to another that was not given it.

#include <gtest/gtest.h>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"

namespace {

TEST(CampaignSources, ACampaignGivenToOneEngineIsThatEnginesAlone) {
    engine::Engine a, b;
    {
        engine::Engine::Scope scope(a);
        LevelSelectionController::RegisterBuiltInCampaign(
            "Only Here", [] { return std::make_shared<Campaign>(); });
        EXPECT_NE(LevelSelectionController::FindBuiltInCampaign("Only Here"), nullptr);
    }
    engine::Engine::Scope scope(b);
    engine::ConsoleCapture console;
    EXPECT_EQ(LevelSelectionController::FindBuiltInCampaign("Only Here"), nullptr);
    EXPECT_TRUE(console.Contains("There is no campaign"));
}

}  // namespace
