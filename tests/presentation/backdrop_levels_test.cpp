// The backdrops' decorations in the shipped levels, played headless as the
// game loads them: hell's ruins rise with fires flickering in their windows
// and its damned fall past the rift, the
// valley's far forest flickers, fireflies gather on the tower's night and not
// in the valley's day, mist, embers and dust move in their bands, the city's
// buildings stand floor on floor with flickering windows; and the title
// screen's star field glides in as the main menu shows.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../map/level_fixture.hpp"
#include "../menus/menu_game_fixture.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/level_file.hpp"
#include "menus/main_menu.hpp"
#include "presentation/backdrop/backdrop_extras.hpp"
#include "presentation/backdrop/building_builders.hpp"
#include "presentation/backdrop/hell_backdrop.hpp"
#include "presentation/backdrop/starfield.hpp"
#include "presentation/backdrop/starfield_texture.hpp"
#include "presentation/backdrop/texture_scrollers.hpp"

namespace {

// Loads a level file into a headless engine, steps it, and checks the backdrop objects by name,
// component and motion. Each level test calls Load first, which leaves the scene one frame old,
// and then looks its objects up. Motion is measured by keeping a value, stepping a known number of
// frames and comparing, at 60 frames to the second. The last test leaves this fixture and reaches
// the main menu through MenuGame instead.
struct DecoratedLevel : ::testing::Test {
    engine::Engine e;
    // Built from e, so it must stay declared after it; members are destroyed in reverse order,
    // which ends the scope before the engine goes.
    engine::Engine::Scope scope{e};

    // The renderer service is added before the level setup, and the map data is handed over before
    // the scene is loaded. The single step at the end gives the new scene its first frame, so a
    // start value read after Load is taken one frame in.
    void Load(const std::string& file) {
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + file));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
    // Compares whole names, so an object with anything added to its name is not counted.
    int Count(const char* name) {
        int n = 0;
        for (engine::GameObject* go : e.AllObjects()) n += go->name() == name;
        return n;
    }
};

TEST_F(DecoratedLevel, TheRiftsRuinsRiseAndItsDamnedFall) {
    Load("07_the_rift.bytes");
    engine::GameObject* ruins = e.Find("Rising Ruins");
    // ASSERT leaves the test on failure, which keeps the lines below from following a null
    // pointer; EXPECT would carry on into it.
    ASSERT_NE(ruins, nullptr);
    ASSERT_EQ(ruins->transform().childCount(), 6);
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        engine::Transform* ruin = ruins->transform().GetChild(i);
        ASSERT_NE(ruin->gameObject().GetComponent<engine::SpriteSM>(), nullptr);
        heights.push_back(ruin->localPosition().y);
    }
    engine::GameObject* rain = e.Find("Raining Denizens");
    ASSERT_NE(rain, nullptr);
    auto* falling = rain->GetComponent<RainingDenizen>();
    ASSERT_NE(falling, nullptr);
    engine::Transform* figure = falling->currentlyFalling.get();
    ASSERT_NE(figure, nullptr);
    auto* cell = figure->gameObject().GetComponent<engine::SpriteSM>();
    ASSERT_NE(cell, nullptr);
    // Both start values are read before stepping, because figure and cell point at live objects
    // that change with each frame.
    const float startY = figure->position().y, startCell = cell->lowerLeftPixel().y;
    e.StepFrames(10);
    // Ten frames are a sixth of a second, so falling more than 50 units means an average of over
    // 300 units a second.
    EXPECT_LT(figure->position().y, startY - 50.0f) << "the figure falls";
    EXPECT_NE(cell->lowerLeftPixel().y, startCell) << "and flails";
    engine::GameObject* windows = e.Find("Ruin Windows");
    ASSERT_NE(windows, nullptr);
    auto* fires = windows->GetComponent<engine::SpriteSM>();
    ASSERT_NE(fires, nullptr);
    std::set<float> patterns;
    for (int f = 0; f < 180; ++f) {
        e.StepFrames(1);
        // The set keeps each distinct left edge once, so two entries prove that the picture
        // changed at least once during the 180 frames.
        patterns.insert(fires->lowerLeftPixel().x);
    }
    EXPECT_GE(patterns.size(), 2u) << "the fires in the windows flicker";
    // In three seconds a ruin rises a tenth of the view at most: one may
    // have passed the top and started again below.
    int risen = 0;
    // The heights were taken before both runs of frames, 190 in all. A ruin that wrapped round to
    // the bottom counts as 0 here, hence five of six is enough.
    for (int i = 0; i < 6; ++i)
        risen += ruins->transform().GetChild(i)->localPosition().y > heights[i];
    EXPECT_GE(risen, 5);
}

TEST_F(DecoratedLevel, TheValleysFarForestFlickers) {
    Load("05_valley.bytes");
    engine::GameObject* forest = e.Find("Far Forest");
    ASSERT_NE(forest, nullptr);
    auto* s = forest->GetComponent<engine::SpriteSM>();
    ASSERT_NE(s, nullptr);
    int lit = 0;
    for (int f = 0; f < 120; ++f) {
        e.StepFrames(1);
        // Adds 1 for each frame whose window starts at exactly 256. The bounds below ask for 1 to
        // 59 such frames out of 120: seen at least once, but less than half the time.
        lit += s->lowerLeftPixel().x == 256.0f;
    }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 60);
}

TEST_F(DecoratedLevel, FirefliesGatherOnTheTowersNightAndNotInTheValleysDay) {
    Load("03_tower.bytes");
    EXPECT_EQ(Count("Fire Fly Spot"), 4);
    // Two seconds pass before counting, giving the swarms time to appear and emit.
    e.StepFrames(120);
    int swarms = 0, glowing = 0;
    for (auto* ps : e.FindObjectsOfType<engine::ParticleSystem>()) {
        // rfind with position 0 can only match at the start, so this skips names that don't begin
        // with the prefix while accepting any ending.
        if (ps->gameObject().name().rfind("Fire Flies", 0) != 0) continue;
        ++swarms;
        glowing += ps->particleCount();
    }
    EXPECT_GE(swarms, 1);
    // The upper limit equals the four spots counted above.
    EXPECT_LE(swarms, 4);
    EXPECT_GT(glowing, 0);
}

TEST_F(DecoratedLevel, TheValleysDayHasNoFireflies) {
    Load("05_valley.bytes");
    // The spots must exist in the valley too; otherwise finding no swarm would say nothing about
    // the day.
    EXPECT_GT(Count("Fire Fly Spot"), 0);
    e.StepFrames(10);
    for (auto* ps : e.FindObjectsOfType<engine::ParticleSystem>())
        EXPECT_NE(ps->gameObject().name().rfind("Fire Flies", 0), 0u);
}

TEST_F(DecoratedLevel, BandsMoveTheirPicturesMistInTheValleyEmbersInTheRiftDustInTheDesert) {
    // Gives null both for a missing object and for one without a SpriteSM, so the null checks at
    // the end accept either case.
    auto sprite = [&](const char* name) -> engine::SpriteSM* {
        engine::GameObject* go = e.Find(name);
        return go ? go->GetComponent<engine::SpriteSM>() : nullptr;
    };
    Load("05_valley.bytes");
    engine::SpriteSM* mist = sprite("Ground Mist");
    ASSERT_NE(mist, nullptr);
    ASSERT_NE(mist->gameObject().GetComponent<ParallaxUVs>(), nullptr);
    // The window's left repeats into the 32 pixels of one period of the mist.
    EXPECT_GE(mist->lowerLeftPixel().x, 0.0f);
    // The range is half open: a left edge of 33 would have to show as 1, and 32 itself as 0.
    EXPECT_LT(mist->lowerLeftPixel().x, 32.0f);
    EXPECT_EQ(sprite("Rising Embers"), nullptr);
    EXPECT_EQ(sprite("Blown Dust Far"), nullptr);
}

TEST_F(DecoratedLevel, TheRiftsEmbersRiseTwentyPixelsASecond) {
    Load("07_the_rift.bytes");
    engine::GameObject* embers = e.Find("Rising Embers");
    ASSERT_NE(embers, nullptr);
    auto* s = embers->GetComponent<engine::SpriteSM>();
    ASSERT_NE(s, nullptr);
    const engine::Vector2 start = s->lowerLeftPixel();
    e.StepFrames(60);
    // Sixty frames are one second, so the differences read directly as pixels per second: 20 up
    // and 3 sideways.
    EXPECT_NEAR(s->lowerLeftPixel().y - start.y, 20.0f, 0.1f);
    EXPECT_NEAR(s->lowerLeftPixel().x - start.x, 3.0f, 0.1f);
}

TEST_F(DecoratedLevel, TheDesertsDustDriftsFarAndSlidesNear) {
    Load("21_sandstorm.bytes");
    engine::GameObject* far = e.Find("Blown Dust Far");
    engine::GameObject* near = e.Find("Blown Dust Near");
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    auto* farSprite = far->GetComponent<engine::SpriteSM>();
    auto* nearSprite = near->GetComponent<engine::SpriteSM>();
    ASSERT_NE(farSprite, nullptr);
    ASSERT_NE(nearSprite, nullptr);
    // The two layers move by different means, so each is measured differently: the far one by its
    // material's texture offset, the near one by its sprite's pixel window.
    const float offset = farSprite->sharedMaterial()->mainTextureOffset().x;
    const float left = nearSprite->lowerLeftPixel().x;
    e.StepFrames(60);
    // A tenth of the texture's width in one second, against 40 pixels for the near layer.
    EXPECT_NEAR(farSprite->sharedMaterial()->mainTextureOffset().x - offset, 0.1f, 0.002f);
    EXPECT_NEAR(nearSprite->lowerLeftPixel().x - left, 40.0f, 0.1f);
}

TEST_F(DecoratedLevel, TheCitysBuildingsRiseFloorByFloorAndItsWaterTowersStandOnStruts) {
    Load("10_city.bytes");
    e.StepFrames(2);
    int buildings = 0, towers = 0;
    for (engine::GameObject* go : e.AllObjects()) {
        if (auto* b = go->GetComponent<ParalaxBuildingBuilder>()) {
            ++buildings;
            // One to six floors of eight windows each, and a roof.
            ASSERT_GE(b->Pieces().size(), 2u);
            ASSERT_LE(b->Pieces().size(), 7u);
            // Stops before the last piece, which is the roof and has no windows. With three
            // pieces, i takes 0 and 1.
            for (std::size_t i = 0; i + 1 < b->Pieces().size(); ++i) {
                auto* windows = b->Pieces()[i]->GetComponent<ParalaxBuildingWindowsFlicker>();
                ASSERT_NE(windows, nullptr);
                EXPECT_EQ(windows->windows.size(), 8u);
                // Each floor stands 20 units over the one below it.
                const float below = i == 0 ? go->transform().position().y
                                           : b->Pieces()[i - 1]->transform().position().y;
                // The first floor is measured from the builder's own object and later ones from
                // the floor beneath: a base at 100 needs floors at 120 and 140.
                EXPECT_NEAR(b->Pieces()[i]->transform().position().y - below, 20.0f, 0.01f);
            }
        }
        // A separate test rather than an else, so an object carrying both builders would be
        // checked for both.
        if (auto* s = go->GetComponent<ParallaxStructureBuilder>()) {
            ++towers;
            EXPECT_EQ(s->Pieces().size(), 3u) << "60 units of struts, 20 each";
        }
    }
    // Without these totals the loop would pass in a level where neither builder was found.
    EXPECT_GT(buildings, 10);
    EXPECT_GT(towers, 0);
}

using MainMenuStars = MenuGame;

TEST_F(MainMenuStars, TheStarFieldGlidesInAsTheMenuShows) {
    ReachMainMenu();
    engine::Engine::Scope scope(game->engine());
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    StarFieldAnimation* stars = menu->starFieldAnimation.get();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->clip, StarFieldAnimation::kDefaultClip);
    ASSERT_NE(stars->glide.get(), nullptr);
    // Both bounds are strict, so the glide must be caught on its way: a depth of exactly -200 or
    // -70 fails.
    EXPECT_GT(stars->glide->transform().position().z, -200.0f);
    EXPECT_LT(stars->glide->transform().position().z, -70.0f);
    engine::GameObject* field = game->engine().Find("Stars");
    ASSERT_NE(field, nullptr);
    // The field holds one child object for each star.
    EXPECT_EQ(field->transform().childCount(), Starfield::kStars);
}

}  // namespace
