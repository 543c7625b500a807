// The gunmen who come with the hero pair go where the hero goes: the partner
// grabs a cable he falls onto as the hero does, and a level's teleport moves
// him to the hero's place with his copied moves forgotten. A level's event that
// shows the boss bar binds it to the tagged unit, and says so when nothing
// carries the tag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "character_fixture.hpp"
#include "feedback/hud_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "map/doodad_info.hpp"
#include "objects/zip_line.hpp"
#include "triggers/actions/level_event_action.hpp"

namespace {
using namespace units_test;

class HeroPair : public CharacterTest {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Sarrowin* lead = nullptr;
    Sarrowin* partner = nullptr;

    void SetUp() override {
        MakeLevel(60, 40);
        hero_templates::Register(engine_);
        engine::GameObject& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Sarrowins)),
                                {-500.0f, 300.0f, 0.0f}, {});
        lead = go.GetComponent<Sarrowin>();
        ASSERT_NE(lead, nullptr);
        lead->SetUpHero(0, HeroType::Sarrowins, false);
        lead->player = input;
        ai_test::SeatHero(*lead, 0);
        for (int i = 0; i < 10 && !lead->trailingVek; ++i) Frames(1);
        partner = lead->trailingVek.get();
        ASSERT_NE(partner, nullptr) << "the pair's partner comes with the hero";
    }
};

TEST_F(HeroPair, ThePartnerGrabsACableAsTheHeroDoes) {
    // From (100, 300) down to (420, 220): the grab height at x 200 is 259.
    ZipLine& line = engine_.CreateObject("cable").AddComponent<ZipLine>();
    line.fromAnchorPoint = {100, 300, 0};
    line.toAnchorPoint = {420, 220, 0};
    for (Sarrowin* s : {lead, partner}) {
        s->SetXY(200.0f, 262.0f);
        s->SetPosition();
        s->yI = -20.0f;
    }
    Frames(1);
    EXPECT_EQ(lead->attachedToZipline.get(), &line);
    EXPECT_EQ(partner->attachedToZipline.get(), &line);
}

TEST_F(HeroPair, ALevelsTeleportTakesThePartnerToTheHerosPlace) {
    partner->SetXY(400.0f, 300.0f);
    partner->inputChanges.push_back({});
    LevelEventAction teleport;
    teleport.info->levelActionType = LevelEventActionType::TeleportVeks;
    teleport.info->pos = GridPoint::New(10, 2);
    teleport.Start();
    // Player 0 stands on the point's column: x 16 x 10 - 8, y 16 x 2 - 8.
    EXPECT_FLOAT_EQ(lead->x, 152.0f);
    EXPECT_FLOAT_EQ(lead->y, 24.0f);
    EXPECT_FLOAT_EQ(partner->x, 152.0f);
    EXPECT_FLOAT_EQ(partner->y, 24.0f);
    EXPECT_TRUE(partner->inputChanges.empty()) << "the copied moves are forgotten";
}

struct BossBar : HudFeedback {
    std::vector<const Unit*> bound;
    std::vector<std::string> titles;
    void BindBossHealthBar(const Unit* unit) override { bound.push_back(unit); }
    void ShowTitle(const std::string& text, float, bool) override { titles.push_back(text); }
};

class BossBarEvent : public level_test::LevelFixture {};

TEST_F(BossBarEvent, TheBarIsBoundToTheTaggedUnitAndAMissingTagIsSaid) {
    auto record = level_test::Draw({
        "........................................",
        "..........M....M........................",
        "########################################",
    });
    int soldiers = 0;
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::Mook && soldiers++ == 1) d->tag = "Boss";
    Load(std::move(record));
    engine_.StepFrames(2);
    const Unit* tagged = nullptr;
    int seen = 0;
    for (const auto& d : Map::GetMapData()->DoodadList())
        if (d->type == DoodadType::Mook && seen++ == 1 && d->entity)
            tagged = d->entity->GetComponent<Unit>();
    ASSERT_NE(tagged, nullptr);
    BossBar bar;
    HudFeedback::Install(&bar);
    for (const char* tag : {"BOSS", "nobody"}) {
        LevelEventAction show;
        show.info->levelActionType = LevelEventActionType::ShowHealthBar;
        show.info->triggerName = tag;
        show.Start();
    }
    HudFeedback::Uninstall(&bar);
    EXPECT_EQ(bar.bound, (std::vector<const Unit*>{tagged}));
    EXPECT_EQ(bar.titles, (std::vector<std::string>{"COULD NOT FIND UNIT FOR HEALTH BAR"}));
}

}  // namespace
