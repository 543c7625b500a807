// Every hero with a look of its own, in the generated art and sounds: its sheet
// draws every cell its moves ask for (the cells the animation names, counted
// as it counts them), no two heroes stand alike, its face and icon are drawn,
// and every clip its dressing names is in the sound bundle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/generated_sounds.hpp"
#include "engine/engine.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/hero_looks.hpp"

namespace {

using engine::Color32;
using engine::Image;
using engine::SheetInfo;
using engine::SpriteSheetIndex;

constexpr int kCell = 32;

struct SheetPixels {
    const SheetInfo* info;
    Image image;
};

SheetPixels LoadSheet(const SpriteSheetIndex& index, const std::string& name) {
    const SheetInfo& s = index.Sheet(name);
    return {&s, engine::ReadPng(index.SheetPath(s))};
}

// The pixels of cell (column, row), rows counted from 1 at the top as the
// animation counts them.
std::vector<Color32> CellPixels(const SheetPixels& s, int column, int row) {
    std::vector<Color32> out;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            out.push_back(s.image.At(column * kCell + x, (row - 1) * kCell + y));
    return out;
}

int Opaque(const std::vector<Color32>& px) {
    return static_cast<int>(
        std::count_if(px.begin(), px.end(), [](const Color32& c) { return c.a > 0; }));
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24;
}

// The share of the two figures' pixels in which they look alike: both drawn
// in nearly the same colour, over every pixel either of them draws.
float Alike(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool da = a[i].a > 0, db = b[i].a > 0;
        if (!da && !db) continue;
        ++either;
        if (da && db && Near(a[i], b[i])) ++both;
    }
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

// A run of cells: columns `from` to `to` of a row.
struct Cells {
    const char* what;
    int row, from, to;
    // The cells are the move's own pose: they may not show the idle figure.
    bool own;
};

// The cells each hero's moves ask for, as the animation names them.
const Cells kEveryHero[] = {
    {"idle", 1, 0, 0, false},
    {"running", 2, 0, 7, true},
    {"throw of the special", 5, 17, 24, true},
    {"flex", 12, 0, 26, false},
    {"air flex", 13, 18, 22, true},
    {"elbow slam", 14, 18, 21, true},
    {"get-up from the slam", 15, 18, 21, true},
};
const Cells kKnife[] = {
    {"standing stab", 1, 25, 31, true},
    {"jumping and dashing stab", 6, 17, 23, true},
};
const Cells kKick[] = {
    {"roundhouse", 9, 24, 31, true},
    {"roundhouse follow-up", 10, 24, 31, true},
    {"forward somersault", 11, 10, 21, true},
};
const Cells kWhip[] = {
    {"pistol whip", 9, 27, 33, true},
};
// The fist heroes' own cells: Kaltran's punch strips, the zone held up, its
// setting and the landing pose of a downward dash; Kestova's punch (his
// melee), his sword's cut and his lightning.
const Cells kKaltran[] = {
    {"zone held and punches", 16, 0, 20, true},
    {"zone set", 1, 16, 20, true},
    {"dash landing", 8, 6, 9, true},
};
const Cells kKestova[] = {
    {"punch", 9, 25, 33, true},
    {"sword cut", 1, 25, 31, true},
    {"lightning", 11, 0, 9, true},
};

class HeroLooks : public testing::Test {
  protected:
    SpriteSheetIndex index = SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
};

TEST_F(HeroLooks, EverySheetDrawsEveryCellItsHeroAsksFor) {
    ASSERT_EQ(hero_looks::All().size(), 21u);
    for (const hero_looks::HeroLook& look : hero_looks::All())
        for (int player = 0; player < 4; ++player) {
            const std::string name = hero_looks::SheetName(look.type, player);
            SCOPED_TRACE(name);
            const SheetPixels sheet = LoadSheet(index, name);
            ASSERT_EQ(sheet.info->cellWidth, kCell);
            const std::vector<Color32> idle = CellPixels(sheet, 0, 1);
            std::vector<Cells> asked(std::begin(kEveryHero), std::end(kEveryHero));
            if (look.melee == hero_looks::MeleeCells::Knife)
                asked.insert(asked.end(), std::begin(kKnife), std::end(kKnife));
            else if (look.melee == hero_looks::MeleeCells::Kick)
                asked.insert(asked.end(), std::begin(kKick), std::end(kKick));
            else if (look.melee == hero_looks::MeleeCells::Whip)
                asked.insert(asked.end(), std::begin(kWhip), std::end(kWhip));
            if (look.type == HeroType::Kaltran)
                asked.insert(asked.end(), std::begin(kKaltran), std::end(kKaltran));
            if (look.type == HeroType::Kestova)
                asked.insert(asked.end(), std::begin(kKestova), std::end(kKestova));
            // The rocket dive lands in a pose of its own.
            if (look.type == HeroType::Zephrin) asked.push_back({"dive landing", 8, 6, 9, true});
            // The great sword's leap and slam, uppercut and air smash.
            if (look.type == HeroType::Ulgarth) {
                asked.push_back({"leap and slam", 8, 0, 8, true});
                asked.push_back({"uppercut", 9, 24, 32, true});
                asked.push_back({"air smash", 11, 24, 32, true});
            }
            // The swordsman's leap, dive, lunge and dash.
            if (look.type == HeroType::Rukhan) {
                asked.push_back({"upward leap-slash", 7, 0, 9, true});
                asked.push_back({"downward dive-slash", 8, 23, 31, true});
                asked.push_back({"forward lunge", 6, 24, 31, true});
                asked.push_back({"impaling dash", 1, 23, 24, true});
            }
            // The sword heroes' strikes, lunges, air dashes, palm strike and throw.
            if (look.type == HeroType::Shenvar)
                asked.insert(asked.end(), {{"flurry lunge", 8, 0, 7, true},
                                           {"lunge", 8, 24, 31, true},
                                           {"flurry high lunge", 9, 0, 7, true},
                                           {"high lunge", 9, 24, 31, true},
                                           {"flurry upward strike", 10, 0, 7, true},
                                           {"upward strike", 10, 24, 31, true},
                                           {"downward strike", 11, 24, 31, true},
                                           {"air dashes", 6, 0, 2, true},
                                           {"sideways dash charge", 6, 18, 18, true}});
            if (look.type == HeroType::Sivane)
                asked.insert(asked.end(), {{"forward attack", 6, 24, 31, true},
                                           {"upward attack", 7, 0, 9, true},
                                           {"downward attack", 8, 23, 31, true},
                                           {"palm strike", 7, 25, 31, true},
                                           {"knife throw", 9, 25, 31, true}});
            for (const Cells& run : asked)
                for (int c = run.from; c <= run.to; ++c) {
                    ASSERT_LE((c + 1) * kCell, sheet.image.width) << run.what << " column " << c;
                    const std::vector<Color32> px = CellPixels(sheet, c, run.row);
                    EXPECT_GT(Opaque(px), 40) << run.what << " (" << c << ", " << run.row << ")";
                    if (run.own) {
                        EXPECT_NE(px, idle)
                            << run.what << " (" << c << ", " << run.row << ") shows the idle";
                    }
                }
            // The contact sheet's four cells are named on every sheet.
            for (const char* cell : {"idle", "fire", "melee", "special"})
                EXPECT_NE(sheet.info->FindCell(cell), nullptr) << cell;
        }
}

TEST_F(HeroLooks, NoTwoHeroesStandAlikeAndEachWearsItsPlayersBand) {
    const auto& looks = hero_looks::All();
    std::vector<std::vector<Color32>> idles;
    for (const auto& look : looks)
        idles.push_back(CellPixels(LoadSheet(index, hero_looks::SheetName(look.type, 0)), 0, 1));
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_LT(Alike(idles[a], idles[b]), 0.75f)
                << HeroTypeName(looks[a].type) << " and " << HeroTypeName(looks[b].type);
    // The same hero for two players: the same figure but for its band.
    for (const auto& look : looks) {
        const auto blue = CellPixels(LoadSheet(index, hero_looks::SheetName(look.type, 0)), 0, 1);
        const auto red = CellPixels(LoadSheet(index, hero_looks::SheetName(look.type, 1)), 0, 1);
        EXPECT_NE(blue, red) << HeroTypeName(look.type);
        EXPECT_GT(Alike(blue, red), 0.9f) << HeroTypeName(look.type);
    }
}

TEST_F(HeroLooks, FacesAndIconsAreDrawnAndAHeroWithoutALookFallsBack) {
    const SheetInfo& faces = index.Sheet("hero_avatars");
    const SheetInfo& icons = index.Sheet("hero_icons");
    for (const auto& look : hero_looks::All()) {
        SCOPED_TRACE(HeroTypeName(look.type));
        const engine::SheetCell* face = faces.FindCell(hero_looks::AvatarCell(look.type));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->frames, 4) << "calm, angry, firing and dead";
        EXPECT_NE(icons.FindCell(hero_looks::IconCell(look.type)), nullptr);
    }
    // The table's fallbacks name art that exists.
    EXPECT_EQ(hero_looks::SheetName(HeroType::Tarnuk, 2), "hero_gold");
    EXPECT_NE(index.FindSheet("hero_gold"), nullptr);
    EXPECT_EQ(hero_looks::AvatarCell(HeroType::Tarnuk), "");
    EXPECT_EQ(hero_looks::IconCell(HeroType::None), "icon_kordath");
    EXPECT_NE(icons.FindCell("icon_kordath"), nullptr);
    for (const char* pocketed : {"icon_daskove", "icon_skelvin", "icon_mech_drop",
                                 "icon_alien_pheromones", "icon_steroids"})
        EXPECT_NE(icons.FindCell(pocketed), nullptr) << pocketed;
    // The heroes' perks sit where the HUD reads a perk's icon cell: that many
    // cells right of the first perk icon.
    const SheetInfo& small = index.Sheet("hud_icons");
    const engine::SheetCell* first = small.FindCell("perk");
    ASSERT_NE(first, nullptr);
    const char* perks[] = {"perk_cardio",     "perk_jetpack",     "perk_flatulence",
                           "perk_holy_water", "perk_pick_pocket", "perk_drone"};
    for (int i = 0; i < 6; ++i) {
        const engine::SheetCell* c = small.FindCell(perks[i]);
        ASSERT_NE(c, nullptr) << perks[i];
        EXPECT_EQ(c->lowerLeftPixel.x, first->lowerLeftPixel.x + small.cellWidth * (3 + i));
        EXPECT_EQ(c->lowerLeftPixel.y, first->lowerLeftPixel.y);
    }
}

TEST(HeroSounds, EveryClipAHerosDressingNamesIsInTheBundle) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    for (const auto& look : hero_looks::All()) {
        SCOPED_TRACE(HeroTypeName(look.type));
        const hero_looks::VoiceLines v = hero_looks::VoiceOf(look.type);
        for (const auto* lines :
             {&v.yeahs, &v.flex, &v.deaths, &v.jumpGrunt, &v.climbGrunt, &v.fallGrunt,
              &v.throwLightGrunt, &v.throwHeavyGrunt, &v.pushBlockGrunt, &v.backflipGrunt,
              &v.meleeGrunt, &v.effortGrunt, &v.highFive}) {
            ASSERT_FALSE(lines->empty());
            for (const std::string& clip : *lines)
                EXPECT_NE(generated_sounds::Clip(clip), nullptr) << clip;
        }
        EXPECT_EQ(v.flex.size(), 3u) << "the flex lines take turns";
        SoundHolder h;
        hero_looks::FillSounds(h, look.type);
        for (const ClipArray* set :
             {&h.hurtSounds, &h.hitSounds, &h.effortSounds, &h.throwSounds, &h.attackSounds,
              &h.meleeHitSound, &h.alternateMeleeHitSound, &h.missSounds,
              &h.alternateMeleeMissSound, &h.meleeHitTerrainSound})
            EXPECT_EQ(set->size(), 1u);
    }
    // Each hero's gun is its own.
    std::vector<std::string> guns;
    for (const auto& look : hero_looks::All()) guns.push_back(look.fireSound);
    std::sort(guns.begin(), guns.end());
    EXPECT_EQ(std::adjacent_find(guns.begin(), guns.end()), guns.end());
    // The launcher cooks with a hiss and warns before it fires by itself.
    SoundHolder hurlane;
    hero_looks::FillSounds(hurlane, HeroType::Hurlane);
    EXPECT_EQ(hurlane.defendSounds.size(), 1u);
    EXPECT_EQ(hurlane.special3Sounds.size(), 1u);
    // The rocket dive roars as it plunges and booms where it lands; its jetpack loops.
    SoundHolder zephrin;
    hero_looks::FillSounds(zephrin, HeroType::Zephrin);
    EXPECT_EQ(zephrin.specialAttackSounds.size(), 1u);
    EXPECT_EQ(zephrin.special2Sounds.size(), 1u);
    for (const char* loop : {"hero_zephrin_jetpack_lift", "hero_zephrin_jetpack_dive"})
        EXPECT_NE(generated_sounds::Clip(loop), nullptr) << loop;
    // The fist heroes: Kaltran's fist on flesh and stone, his dash and its
    // charge-up; Kestova's blade biting and clanging, and his lightning.
    SoundHolder kaltran, kestova;
    hero_looks::FillSounds(kaltran, HeroType::Kaltran);
    hero_looks::FillSounds(kestova, HeroType::Kestova);
    for (const ClipArray* set :
         {&kaltran.special2Sounds, &kaltran.defendSounds, &kaltran.specialAttackSounds,
          &kaltran.panic, &kestova.special2Sounds, &kestova.defendSounds,
          &kestova.specialAttackSounds})
        EXPECT_EQ(set->size(), 1u);
    // A hero without a voice set of its own keeps the generic one.
    EXPECT_TRUE(hero_looks::VoiceOf(HeroType::Tarnuk).yeahs.empty());
}

}  // namespace
