// A level plays the same with or without the scenery it stands about: a
// picture takes no id from the count the play's objects take theirs from and
// draws nothing from the stream the play draws from, so the units, the ground,
// the next id and the next draw of the play are the same either way, however
// many pictures there are and wherever they lie in the level's record.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/random.hpp"
#include "map/doodad_info.hpp"
#include "net/registry.hpp"
#include "rules/world_hash.hpp"
#include "shipped_level_fixture.hpp"
#include "terrain/backdrop_doodads.hpp"

namespace {

using D = DoodadType;

// What a run shows of its play after a while.
struct Play {
    std::vector<std::string> units, blocks;
    std::uint32_t nextId = 0;
    float nextDraw = 0.0f;
};

// One run of a level in an engine of its own, a hero standing at its first
// spawn point while the camera follows him.
class LevelRun : public level_test::ShippedLevelFixture {
  public:
    void TestBody() override {}

    Play PlayFor(std::shared_ptr<MapData> record, int frames) {
        RunSeeds::Fix(4242);
        int c = 2, r = 2;
        for (const auto& d : record->DoodadList())
            if (d->type == D::SpawnPoint) {
                c = d->position->collumn;
                r = d->position->row;
                break;
            }
        Load(std::move(record));
        engine_.StepFrames(10);
        TestMarvadiAnim& hero = HeroAt(16.0f * c + 8.0f, 16.0f * r);
        Follow(hero, frames, [] { return false; });
        Play out;
        for (const WorldHashPart& part : WorldHash::Parts(engine_, true)) {
            if (part.name == "units") out.units = part.items;
            if (part.name == "blocks") out.blocks = part.items;
        }
        out.nextId = Registry::AllocateDeterministicID().GameObjectID();
        out.nextDraw = engine::Random::value();
        return out;
    }
};

std::shared_ptr<MapData> Read(const char* file) {
    return level_test::ReadShippedLevel(file);
}

// The level without any of its scenery.
std::shared_ptr<MapData> Bare(const char* file) {
    std::shared_ptr<MapData> record = Read(file);
    std::erase_if(record->DoodadList(),
                  [](const auto& d) { return backdrop_doodads::IsScenery(d->type); });
    return record;
}

// The level with its own scenery and one more of every kind, all ahead of its
// other doodads (the scaffolds' and the backdrop layers' variations drawn, the
// bush in front and the far trees with their depths drawn).
std::shared_ptr<MapData> Dressed(const char* file) {
    std::shared_ptr<MapData> record = Read(file);
    const struct {
        D type;
        int variation;
    } pictures[] = {
        {D::Scaffolding, 9},
        {D::ScaffoldingBackground, -1},
        {D::TreeBackground, 0},
        {D::TreeBushBackground, 0},
        {D::TreeBushForeground, 0},
        {D::TreeFoliageBackground, 0},
        {D::PureEvilDecor, 0},
        {D::WaterSource, 0},
        {D::BackgroundWindowFactory, 0},
        {D::BackgroundWindowStone, 0},
        {D::BackgroundWindowVault, 0},
        {D::BackgroundPiecesAlien, 0},
        {D::BackgroundWindowCity, 0},
        {D::SandstormDebris, 0},
        {D::BackgroundTrench, 0},
        {D::BackgroundTemple, 0},
        {D::CityBackgroundProp, 0},
        {D::DesertParallax, 0},
        {D::DesertParallaxFiller, 0},
        // The backdrop's layers, their variations drawn.
        {D::Parallax3, -1},
        {D::Parallax2, 7},
        {D::Parallax1, -1},
        {D::Cloud, -1},
        {D::CaveParallax1, -1},
        {D::CaveParallax2, -1},
        {D::CaveParallax3, -1},
        {D::ParallaxDecoration, -1},
    };
    auto& list = record->DoodadList();
    int c = 1;
    for (const auto& p : pictures) {
        list.insert(list.begin(),
                    std::make_shared<DoodadInfo>(GridPoint::New(c, record->Height() - 2), p.type,
                                                 p.variation));
        c = (c + 3) % record->Width();
    }
    return record;
}

}  // namespace

// The steel bunker's shelling, the valley's soldiers, the rift's fire rain and
// altar and the pit's lost souls: 2.5 s in, with and without pictures.
TEST(SceneryPlay, ALevelPlaysTheSameWithOrWithoutItsPictures) {
    for (const char* file :
         {"04_bunker.bytes", "05_valley.bytes", "07_the_rift.bytes", "11_hell.bytes"}) {
        SCOPED_TRACE(file);
        Play bare, dressed;
        {
            LevelRun run;
            bare = run.PlayFor(Bare(file), 150);
        }
        {
            LevelRun run;
            dressed = run.PlayFor(Dressed(file), 150);
        }
        EXPECT_FALSE(bare.units.empty());
        EXPECT_EQ(dressed.units, bare.units);
        EXPECT_EQ(dressed.blocks, bare.blocks);
        EXPECT_EQ(dressed.nextId, bare.nextId) << "a picture took an id of the play's count";
        EXPECT_EQ(dressed.nextDraw, bare.nextDraw) << "a picture drew from the play's stream";
    }
}
