// Writes the shipped levels into content/levels/ in the game's own binary level
// format. Each level is drawn as rows of characters, top row first, in the legend
// of map/level_sketch.hpp, with letters more for enemies of a given kind: 'd' a
// dog, 'u' a suicide soldier, 'j' a jet pack soldier, 'e' an elite big guy, 'g' a
// big guy, 'z' a bazooka soldier, 'n' a grenadier, 'k' a ninja, 'o' a scout,
// 'a' an armoured suit, 'f' a rifle soldier, 'y' a strong soldier (in hell the
// warlock), 'x' a big suicide soldier (the boomer), 'l' a scientist (the soul
// catcher) (the sketch's 'M' is a soldier of the
// kind the level's odds pick; in a hell level the big guys are demons, the rifle
// soldiers undead and the dogs hell dogs).
//
//   kavox_levelgen OUTPUT_FOLDER

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "enemies/hell/skinned_mook.hpp"
#include "level_drawing.hpp"
#include "level_teach.hpp"
#include "map/doodad_info.hpp"
#include "map/level_check.hpp"
#include "map/level_file.hpp"
#include "map/level_sketch.hpp"
#include "map/map_data.hpp"
#include "projectiles/thrown_weapon_post.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/actions/level_event_action_info.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/actions/snap_camera_move_action.hpp"
#include "triggers/actions/spawn_action_infos.hpp"

namespace {

using levelgen::Event;
using levelgen::LevelDrawing;
using levelgen::Trigger;

// The bunker: before the crates the camera looks ahead to the bunker's door
// between letter-box bars (the players' displays hidden meanwhile), the ground
// shakes, the info bar warns and a squad of soldiers runs out; once no enemy is
// left in the bunker's yard the area is liberated.
void BunkerTriggers(MapData& record) {
    auto wave = Trigger("wave", TriggerType::Area, 6, 4, 8, 8);
    auto look = std::make_shared<CameraActionInfo>();
    look->targetPoint = GridPoint::New(24, 6);
    look->time = 0.8f;
    look->posList = std::vector{GridPoint::New(24, 6)};
    look->times = std::vector{1.2f};  // held a moment
    look->letterbox = true;
    look->letterboxAmount = 1.0f;
    wave->actions->push_back(look);
    auto warning = Event(LevelEventActionType::TextDisplayCenter, 0.4f);
    warning->triggerName = "THE BUNKER WAKES UP";
    wave->actions->push_back(warning);
    auto squad = std::make_shared<SpawnMooksActionInfo>();
    squad->targetPoint = GridPoint::New(26, 5);
    squad->mooksCount = 3;
    squad->xRange = 48;
    squad->timeOffset = 0.4f;
    wave->actions->push_back(squad);
    auto shake = Event(LevelEventActionType::CameraShake, 0.4f);
    shake->value1 = 0.6f;
    shake->value2 = 1.0f;
    wave->actions->push_back(shake);
    auto arm = Event(LevelEventActionType::ActivateTrigger, 2.0f);
    arm->triggerName = "yard cleared";
    wave->actions->push_back(arm);
    record.TriggerList().push_back(wave);

    // Past the crates a sandstorm blows up from the right, and some time later
    // the deadly band of sand sweeps in after it.
    auto storm = Trigger("sandstorm", TriggerType::Area, 12, 4, 14, 8);
    auto blow = std::make_shared<SandStormActionInfo>();
    blow->sandStormDelay = 2.0f;
    storm->actions->push_back(blow);
    auto band = std::make_shared<SandStormActionInfo>();
    band->startSandStorm = false;
    band->startDeadlySandStorm = true;
    band->timeOffset = 12.0f;
    storm->actions->push_back(band);
    record.TriggerList().push_back(storm);

    auto cleared = Trigger("yard cleared", TriggerType::CheckEnemies, 16, 3, 35, 9);
    cleared->startEnabled = false;
    cleared->actions->push_back(Event(LevelEventActionType::LevelEndSuccess, 1.0f));
    record.TriggerList().push_back(cleared);

    // Past the sandbags the bunker's guns open up: a shell drops on the yard
    // ahead every few seconds, its aiming line and cross showing where.
    auto shelling = Trigger("shelling", TriggerType::Area, 9, 4, 11, 8);
    auto shells = std::make_shared<BombardmentActionInfo>();
    shells->targetPoint = GridPoint::New(22, 4);
    shells->repeat = true;
    shelling->actions->push_back(shells);
    record.TriggerList().push_back(shelling);
    levelgen::WindBunker(record);
}

// The way out: a wall switch by the start opens the stone lid over a pit in
// which a prisoner waits in his cage, stone behind him; past the barrel the
// explosion chaser drives the heroes on.
void WayOutTriggers(MapData& record) {
    (*record.backgroundBlocks)(8, 1) = TerrainType::BackgroundStone;
    for (const auto& doodad : record.DoodadList()) {
        if (doodad->type != DoodadType::Switch) continue;
        doodad->triggerInfo = std::make_shared<TriggerInfo>();
        doodad->triggerInfo->type = TriggerType::Entity;
        auto lid = std::make_shared<CollapseActionInfo>();
        lid->targetPoint = GridPoint::New(8, 2);
        doodad->triggerInfo->actions->push_back(lid);
    }
    // Past the barrel a wall of blasts sweeps in from behind and chases the
    // heroes to the general.
    auto chase = Trigger("chaser", TriggerType::Area, 14, 4, 16, 6);
    chase->actions->push_back(Event(LevelEventActionType::CallExplosionChaser, 0.0f));
    record.TriggerList().push_back(chase);
}

// A cell drawn with a ladder or an object has no background of its own: inside
// a room, a cave or a shaft it takes the wall behind its neighbours on both
// sides (for a ladder, the block it leans on counts as one).
void FillBackgroundHoles(MapData& record) {
    const TerrainGrid drawn = *record.backgroundBlocks;
    const TerrainGrid& fg = *record.foregroundBlocks;
    // Ladders and barrels leave what is behind them in sight.
    auto opaque = [&](int c, int r) {
        if (!fg.Contains(c, r)) return false;
        const TerrainType t = fg(c, r);
        return t != TerrainType::Empty && t != TerrainType::Ladder && t != TerrainType::Barrel &&
               t != TerrainType::PropaneBarrel;
    };
    for (int c = 0; c < record.Width(); ++c)
        for (int r = 0; r < record.Height(); ++r) {
            if (drawn(c, r) != TerrainType::Empty || opaque(c, r)) continue;
            // The wall behind the nearest cell on each side that has one, unless
            // a block comes first; a ladder leaning on a block takes its wall.
            const bool ladder = fg(c, r) == TerrainType::Ladder;
            auto side = [&](int step) {
                for (int k = c + step; k >= 0 && k < record.Width(); k += step) {
                    if (opaque(k, r))
                        return ladder && k == c + step ? drawn(k, r) : TerrainType::Empty;
                    if (drawn(k, r) != TerrainType::Empty) return drawn(k, r);
                }
                return TerrainType::Empty;
            };
            const TerrainType left = side(-1);
            if (left != TerrainType::Empty && left == side(1))
                (*record.backgroundBlocks)(c, r) = left;
        }
}

// Enemies of a given kind drawn with letters of their own: the sketch draws
// them as soldiers ('M'), and the level names their kind.
struct EnemyLetter {
    char letter;
    int variation;  // the theme's enemy of this slot
};
constexpr EnemyLetter kEnemyLetters[] = {
    {'u', 1},   // a suicide soldier
    {'d', 5},   // a dog
    {'j', 10},  // a jet pack soldier
    {'e', 20},  // an elite big guy (in hell, the armoured demon)
    {'g', 3},   // a big guy (in hell, the demon with the flame wall)
    {'z', 8},   // a bazooka soldier
    {'n', 7},   // a grenadier
    {'k', 9},   // a ninja
    {'o', 4},   // a scout
    {'a', 6},   // an armoured suit
    {'f', 0},   // a rifle soldier, never another kind (in hell, the undead)
    {'y', 17},  // the theme's strong soldier (in hell, the warlock)
    {'x', 23},  // the theme's big suicide soldier (in hell, the boomer)
    {'l', 21},  // the theme's scientist (in hell, the soul catcher)
};

// The rows with every enemy letter drawn as a soldier, and the cells
// (column, row from the bottom) whose soldier is of another kind.
std::vector<std::string> SoldiersDrawn(std::vector<std::string> rows,
                                       std::vector<std::pair<GridPoint, int>>& kinds) {
    const int h = static_cast<int>(rows.size());
    for (int k = 0; k < h; ++k)
        for (std::size_t c = 0; c < rows[static_cast<std::size_t>(k)].size(); ++c)
            for (const EnemyLetter& e : kEnemyLetters) {
                char& ch = rows[static_cast<std::size_t>(k)][c];
                if (ch != e.letter) continue;
                ch = 'M';
                kinds.emplace_back(GridPoint(static_cast<int>(c), h - 1 - k), e.variation);
            }
    return rows;
}

// The jungle's plants and animals, set by rule along the ground of the jungle
// levels: grass in tufts, now and then a bending tree, a palm, a gull flock, a
// lone gull, a skull pile and a fence, and vines under the blocks that overhang
// open air. Each goes only on an open cell over plain ground with room above
// and not where the drawing or its extras already put something.
void AddJungleNature(const LevelDrawing& d, MapData& record) {
    const std::string file = d.file;
    if (file != "01_first_steps.bytes" && file != "02_bridge.bytes" && file != "05_valley.bytes" &&
        file != "06_the_way_out.bytes")
        return;
    const int h = static_cast<int>(d.rows.size());
    const int w = static_cast<int>(d.rows.front().size());
    auto at = [&](int c, int r) -> char {
        if (c < 0 || r < 0 || c >= w || r >= h) return '.';
        return d.rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto ground = [](char ch) { return ch == '#' || ch == 'S'; };
    auto taken = [&](int c, int r) {
        for (const auto& e : d.extras)
            if (e.c == c && e.r == r) return true;
        return false;
    };
    auto place = [&](int c, int r, DoodadType type, int variation) {
        record.DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, r), type, variation));
    };
    for (int c = 5; c < w - 4; ++c) {
        for (int r = h - 2; r >= 0; --r) {
            if (!ground(at(c, r)) || at(c, r + 1) != '.' || taken(c, r + 1)) continue;
            const bool room = at(c, r + 2) == '.' && at(c, r + 3) == '.' && at(c, r + 4) == '.';
            const int up = r + 1;
            if (c % 23 == 9 && room)
                place(c, up, DoodadType::Tree, 1);  // the bending tree
            else if (c % 31 == 17 && room)
                place(c, up, DoodadType::Tree, 0);  // a palm with coconuts
            else if (c % 37 == 20)
                place(c, up, DoodadType::Animal, 3);  // a flock of gulls
            else if (c % 43 == 30)
                place(c, up, DoodadType::Animal, 2);  // a lone gull
            else if (c % 29 == 12)
                place(c, up, DoodadType::OutdoorDoodad, 4);  // a skull pile
            else if (c % 41 == 26)
                place(c, up, DoodadType::Fence, 0);
            else if (c % 5 == 1 || c % 5 == 2)
                place(c, up, DoodadType::TreeBushes, 0);  // grass
            break;
        }
        // Vines hang under an overhang with two open cells below it.
        for (int r = h - 1; r >= 2; --r)
            if ((ground(at(c, r)) || at(c, r) == '=') && at(c, r - 1) == '.' &&
                at(c, r - 2) == '.' && c % 3 == 1 && !taken(c, r - 1))
                place(c, r - 1, DoodadType::TreeBushes, 1);
    }
}

std::shared_ptr<MapData> Build(const LevelDrawing& d) {
    try {
        std::vector<std::pair<GridPoint, int>> kinds;
        auto record = LevelFromSketch(SoldiersDrawn(d.rows, kinds), d.theme);
        for (const auto& doodad : record->DoodadList())
            for (const auto& [cell, variation] : kinds)
                if (doodad->type == DoodadType::Mook && doodad->position &&
                    doodad->position->collumn == cell.collumn && doodad->position->row == cell.row)
                    doodad->variation = variation;
        record->levelDescription = d.description;
        if (d.acidBarrels) {
            record->oilBarrelSpawnProbability = 0.0f;
            record->acidBarrelSpawnProbability = 1.0f;
            // The barrels are of acid (a rare draw of the barrel counter still makes
            // one plain) and none takes off as a propane tank.
            record->propaneTankSpawnProbability = 0.0f;
        }
        // A hero appears at a spawn point without a start cage: nothing opens
        // one yet.
        for (const auto& doodad : record->DoodadList())
            if (doodad->type == DoodadType::SpawnPoint) doodad->variation = 1;
        for (const auto& e : d.extras)
            record->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(e.c, e.r), e.type, e.variation));
        AddJungleNature(d, *record);
        for (const auto& e : d.scenery)
            record->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(e.c, e.r), e.type, e.variation));
        FillBackgroundHoles(*record);
        if (d.triggers) d.triggers(*record);
        return record;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s: %s\n", d.file, e.what());
        std::exit(1);
    }
}

// A change of weather and rain (the rain's own sound while it rains).
std::shared_ptr<WeatherActionInfo> WeatherChange(WeatherType weather, RainType rain) {
    auto change = std::make_shared<WeatherActionInfo>();
    change->weatherType = weather;
    change->rainType = rain;
    return change;
}

// The valley: walking up to the mesa the camera looks ahead along the
// zipline beyond it; a hero who is up the ladder before the look is over has
// the camera back on him at once.
void ValleyTriggers(MapData& record) {
    auto look = Trigger("mesa look", TriggerType::Area, 33, 5, 37, 9);
    auto along = std::make_shared<CameraActionInfo>();
    along->targetPoint = GridPoint::New(50, 14);  // the zipline's upper pole
    along->time = 1.2f;
    along->posList = std::vector{GridPoint::New(62, 11)};  // down its cable
    along->times = std::vector{2.0f};
    look->actions->push_back(along);
    auto arm = Event(LevelEventActionType::ActivateTrigger, 0.0f);
    arm->triggerName = "mesa top";
    look->actions->push_back(arm);
    record.TriggerList().push_back(look);

    auto top = Trigger("mesa top", TriggerType::Area, 40, 10, 42, 13);
    top->startEnabled = false;
    auto snap = std::make_shared<SpawnResourceActionInfo>();
    snap->resourceName = SnapCameraMoveAction::kTemplate;
    snap->targetPoint = GridPoint::New(41, 11);
    top->actions->push_back(snap);
    record.TriggerList().push_back(top);

    // Beyond the mesa the storm comes: rain, and night falls over the valley.
    auto storm = Trigger("storm", TriggerType::Area, 52, 0, 60, 31);
    storm->actions->push_back(WeatherChange(WeatherType::Night, RainType::Raining));
    record.TriggerList().push_back(storm);
    levelgen::WindValley(record);
}

// A long level drawn by rule: rolling hills, a mesa with a ladder up its face,
// enemies and barrels on the ground.
LevelDrawing Valley() {
    const int w = 96, h = 32;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    // The first empty row of each column: a step every 8 columns, and the mesa
    // four rows higher.
    const int mesaFirst = 40, mesaLast = 51;
    auto ground = [&](int c) {
        return 6 + (c / 8) % 4 - ((c / 24) % 2) + (c >= mesaFirst && c <= mesaLast ? 4 : 0);
    };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < ground(c); ++r) at(c, r) = r < 3 ? 'S' : '#';
    // The ladder leans on the mesa's face, up to its top.
    for (int r = ground(mesaFirst - 1); r < ground(mesaFirst); ++r) at(mesaFirst - 1, r) = 'H';
    for (int c = 0; c < w; ++c) {
        if (c % 16 == 12) at(c, ground(c)) = 'M';
        if (c % 32 == 20) at(c, ground(c)) = 'B';
    }
    at(2, ground(2)) = 'X';
    at(3, ground(3)) = 'X';
    at(48, ground(48)) = 'P';
    // A grenadier on the mesa lobs at the heroes climbing to it.
    at(44, ground(44)) = 'n';
    at(90, ground(90)) = 'C';
    // The general holds the valley's far end: the checkpoint by him ends it.
    at(92, ground(92)) = 'P';
    at(94, ground(94)) = 'E';
    LevelDrawing level{"05_valley.bytes", "The long valley", LevelTheme::Forest, rows};
    // Fences across the way, and halfway a checkpoint from which a failed
    // attempt starts again.
    for (int c : {30, 58, 70}) level.extras.push_back({c, ground(c), DoodadType::Fence});
    level.extras.push_back({64, ground(64), DoodadType::HorizontalCheckPoint});
    // A zipline from the mesa's far edge down over the hills beyond it: the
    // two poles pair in list order and the cable runs from the higher one.
    level.extras.push_back({50, ground(50), DoodadType::Zipline});
    level.extras.push_back({62, ground(62), DoodadType::Zipline});
    // The checkpoint on the mesa's top is dropped onto from the air: a hero
    // who falls after taking it comes down by parachute over the open top.
    level.triggers = [](MapData& record) {
        for (const auto& doodad : record.DoodadList())
            if (doodad->type == DoodadType::CheckPoint && doodad->position->collumn == 48) {
                doodad->type = DoodadType::CheckPointAirdrop;
                doodad->variation = 0;
            }
        ValleyTriggers(record);
    };
    return level;
}

// A hell level: its last checkpoint, by the general, opens the exit portal in
// the sky above it instead of calling the helicopter. A steel tower with a
// ladder stands beside the portal. The portal eats everything within 96 of it,
// steel too, so the tower's top and the rock ledge off it go; the ladder's top
// (97 from it) stays, and from there and the tower's stump a hero jumps up
// into the open portal, whose pull draws him the last of the way.
LevelDrawing TheRift() {
    const int w = 40, h = 14;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < 3; ++r) at(c, r) = '#';
    // Under the demons' ground, where the fire rain falls and the barrel
    // stands, the earth lies one cell deep on steel: a blast leaves a dip a
    // hero steps out of, never a pit to the bottom of the map.
    for (int c = 12; c <= 25; ++c)
        for (int r = 0; r < 2; ++r) at(c, r) = 'T';
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    at(12, 3) = 'M';
    at(16, 3) = 'B';
    // A demon big guy rolling flame walls, and the armoured demon behind him.
    at(19, 3) = 'g';
    at(22, 3) = 'e';
    for (int c = 26; c <= 28; ++c)
        for (int r = 3; r <= 8; ++r) at(c, r) = 'T';
    for (int r = 3; r <= 9; ++r) at(25, r) = 'H';
    at(30, 3) = 'P';
    at(33, 3) = 'E';
    LevelDrawing level{"07_the_rift.bytes", "The rift", LevelTheme::Hell, rows};
    // The heroes come in through a portal too, under a red rain that begins
    // once the start is in view and the level's own weather has set in.
    level.triggers = [](MapData& record) {
        record.heroSpawnMode = HeroSpawnMode::Portal;
        auto rain = Trigger("red rain", TriggerType::OnScreen, 0, 0, 8, 8);
        auto change = WeatherChange(WeatherType::NoChange, RainType::Raining);
        change->timeOffset = 0.5f;
        rain->actions->push_back(change);
        record.TriggerList().push_back(rain);
        // The altar by the first demons drinks their blood; full, it calls up
        // two undead soldiers beside it.
        for (const auto& doodad : record.DoodadList()) {
            if (doodad->type != DoodadType::Switch || doodad->variation != 1) continue;
            doodad->triggerInfo = std::make_shared<TriggerInfo>();
            doodad->triggerInfo->type = TriggerType::Entity;
            auto raise = std::make_shared<SpawnMooksActionInfo>();
            raise->targetPoint = GridPoint::New(13, 3);
            raise->mooksCount = 2;
            raise->spawnUndead = true;
            doodad->triggerInfo->actions->push_back(raise);
        }
        // Past the altar the sky burns: fireballs rain straight down on the
        // demons' ground every few seconds, each one's line and cross showing
        // where it will land.
        auto fire = Trigger("fire rain", TriggerType::Area, 14, 3, 16, 8);
        auto balls = std::make_shared<BombardmentActionInfo>();
        balls->targetPoint = GridPoint::New(20, 3);
        balls->fireBallVertical = true;
        balls->repeat = true;
        fire->actions->push_back(balls);
        record.TriggerList().push_back(fire);
    };
    // Blood pours from a rock ledge off the tower into the rift, fires
    // burn on the ground, embers drift over the middle and a tombstone stands
    // by the fire: the effect spots, by their variation (the waterfall 0, a
    // fire 1, embers 2, the tombstone 3).
    auto rock = [&](int c, int r) {
        level.rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)] = '#';
    };
    for (int c = 29; c <= 31; ++c) rock(c, 8);  // off the tower's top
    level.extras.push_back({31, 9, DoodadType::Effects, 0});
    level.extras.push_back({14, 3, DoodadType::Effects, 1});
    level.extras.push_back({23, 3, DoodadType::Effects, 1});
    level.extras.push_back({18, 8, DoodadType::Effects, 2});
    level.extras.push_back({10, 3, DoodadType::Effects, 3});
    // The altar stands two cells by two on the floor before the first demon.
    level.extras.push_back({8, 3, DoodadType::Switch, 1});
    return level;
}

// The pit below the rift: the hell's own soldiers and dogs. Undead soldiers
// keep getting up when a hero comes near their bodies (a silenced kill keeps
// them down), undead suicide soldiers leap at the heroes and burst, and the
// hell dogs eat the dead and spit eggs that hatch more dogs; the devil laughs
// at the heroes among them; past a ledge, the general waits by the last
// checkpoint.
LevelDrawing ThePit() {
    LevelDrawing level{"11_hell.bytes",
                       "The pit",
                       LevelTheme::Hell,
                       {
                           // clang-format off
                           "........................................................................................",
                           "############............................................................................",
                           "#.......................................................................................",
                           "#.......................................................................................",
                           "#.......................................................................................",
                           "#.............................####................##....................................",
                           "#.XX......f..f...d.....u.f...######..d.uf.........##......y.........x.....l........P..E.",
                           "########################################################################################",
                           "########################################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    // The devil himself stands among them, laughing at the heroes; a skinned
    // mook shambles about the first ones; Malvorn waits past the rock. Under
    // the rock ledge by the start two more skinned mooks are strung up on
    // ropes, twitching over the heroes' heads.
    level.extras = {{21, 3, DoodadType::PureEvil, 0},
                    {15, 3, DoodadType::Mook, 12},
                    {46, 3, DoodadType::PureEvil, 1},
                    {7, 5, DoodadType::Mook, 12},
                    {10, 5, DoodadType::Mook, 12}};
    // Past them, the warlock's stretch: the warlock waits beyond a rock, his
    // orb opening its portal on the rock's side; then a boomer and a
    // soul catcher, and two portal traps, one of undead soldiers and a suicide
    // soldier, one of a boomer.
    level.triggers = [](MapData& record) {
        auto undead = Trigger("undead portals", TriggerType::Area, 62, 3, 64, 7);
        auto horde = std::make_shared<SpawnMooksActionInfo>();
        horde->targetPoint = GridPoint::New(69, 3);
        horde->mooksCount = 2;
        horde->mooksSuicideCount = 1;
        horde->spawnUndead = true;
        undead->actions->push_back(horde);
        record.TriggerList().push_back(undead);
        auto boomer = Trigger("boomer portal", TriggerType::Area, 77, 3, 79, 7);
        auto big = std::make_shared<SpawnMooksActionInfo>();
        big->targetPoint = GridPoint::New(82, 3);
        big->mooksCount = 0;
        big->mooksSuicideCount = 0;
        big->spawnUndead = true;
        big->spawnBoomer = true;
        boomer->actions->push_back(big);
        record.TriggerList().push_back(boomer);
        levelgen::AddLostSouls(record);
        // Over the heroes' heads by the start, a third skinned mook swings alive
        // from a rope of his own under the rock ledge (no cell names him, so the
        // heroes' arrival hangs him there by name).
        auto swing = Trigger("the hanging skinned mook", TriggerType::Area, 1, 3, 6, 7);
        auto hang = std::make_shared<SpawnResourceActionInfo>();
        hang->resourceName = std::string(SkinnedMook::kHangingTemplate);
        hang->targetPoint = GridPoint::New(5, 6);
        swing->actions->push_back(hang);
        record.TriggerList().push_back(swing);
    };
    return level;
}

// The jungle village: huts of thatch on thin posts a hero walks through, a
// beehive under the second hut's roof, tents to bounce on, sandbags, a statue,
// a brazier, a fire bin and crates among the decorations, the ammo crates
// holding ammo by the level's count and one full of explosive ammunition; the
// way out past the last tents is set with the village's traps.
LevelDrawing Village() {
    LevelDrawing level{"08_village.bytes",
                       "The village",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "......................................................................................",
                           "......................................................................................",
                           "......................................................................................",
                           "......................................................................................",
                           "......................................................................................",
                           "........rrrrrrr...............rrrrrrrr................................................",
                           "........hwwwwwh...............hwwwwwwh................................................",
                           "........hwwwwwh...............hwwwwwwh......ii........................................",
                           "..XX....hwwMwwh...tt..qq..M...hwwwwwwh.qq...ii..M..tt............................P..E.",
                           "######################################################################################",
                           "######################################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    level.extras = {{16, 3, DoodadType::Crate, 1},
                    {28, 3, DoodadType::Crate, 2},
                    {41, 3, DoodadType::Crate, 1},
                    {54, 3, DoodadType::Crate, 1},
                    {12, 5, DoodadType::HangingDoodads, 0},
                    // A brazier by the first hut and a fire bin near the end.
                    {6, 3, DoodadType::OutdoorDoodad, 1},
                    {56, 3, DoodadType::OutdoorDoodad, 2},
                    // A palm with coconuts between the huts, and bags of rubbish
                    // by the second hut and near the end.
                    {20, 3, DoodadType::Tree, 0},
                    {24, 3, DoodadType::OutdoorDoodad, 3},
                    {57, 3, DoodadType::OutdoorDoodad, 3}};
    // The traps, on the flat way out past the second pair of tents, well clear
    // of the tents a hero bounces off: ground spikes, a mine field behind its
    // sign (its mines lie in the ground two cells either side of it), a spring
    // spike in its sheath and a spike mounted on the floor. The crushing wall
    // waits up on the second hut's roof (below).
    level.extras.insert(level.extras.end(), {{61, 3, DoodadType::Trap, 0},
                                             {67, 3, DoodadType::Trap, 1},
                                             {72, 3, DoodadType::Trap, 8},
                                             {76, 3, DoodadType::Trap, 3}});
    // The huts' thatch drips inside.
    level.extras.insert(level.extras.end(),
                        {{11, 3, DoodadType::Effects, 5}, {32, 3, DoodadType::Effects, 5}});
    level.triggers = [](MapData& record) {
        // The beehive hangs from the middle of the second hut's roof.
        (*record.foregroundBlocks)(34, 5) = TerrainType::Beehive;
    };
    // Long grass by the start and between the huts, which rustles underfoot (a
    // soldier lies hidden in the tuft before the second hut); and
    // up on the second hut's roof a crushing wall whose lane runs back along the
    // roof to a pile of earth, where it squeezes the soldier keeping watch up
    // there (and a hero who climbs up).
    for (int c : {4, 5, 17, 26, 42, 43}) level.extras.push_back({c, 3, DoodadType::TreeBushes, 2});
    level.extras.push_back({36, 7, DoodadType::Trap, 6});
    level.extras.push_back({31, 7, DoodadType::Mook, 0});
    level.triggers = [placeBeehive = level.triggers](MapData& record) {
        placeBeehive(record);
        (*record.foregroundBlocks)(30, 7) = TerrainType::Earth;
        (*record.foregroundBlocks)(30, 8) = TerrainType::Earth;
    };
    // Sacks hanging under the huts' roofs, which drop when the roof goes.
    level.extras.push_back({10, 5, DoodadType::HangingDoodads, 2});
    level.extras.push_back({32, 5, DoodadType::HangingDoodads, 2});
    return level;
}

// The desert oil works: loose sand that pours away under the heroes, a
// quicksand pool, skulls, pipes that leak oil or blow up, a propane tank that
// takes off, an oil tank, an oil barrel, a buried rocket, a tube that goes off
// cell by cell, a flame vent to time a dash past and another past the general.
// Ground letters of the sketch are earth; the cells of the works' own kinds are
// set on the record afterwards.
LevelDrawing OilWorks() {
    const int w = 72, h = 16;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < 5; ++r) at(c, r) = r < 3 ? 'S' : '#';
    at(2, 5) = 'X';
    at(3, 5) = 'X';
    at(14, 5) = 'M';
    at(28, 5) = 'B';  // the propane tank
    at(34, 5) = 'M';
    at(49, 5) = 'M';
    at(58, 5) = 'M';
    at(64, 5) = 'P';
    at(67, 5) = 'E';
    LevelDrawing level{"09_oil_works.bytes", "The oil works", LevelTheme::Desert, rows};
    level.extras.push_back({46, 5, DoodadType::VentDoodad, 0});  // fires up across the way
    level.extras.push_back({70, 5, DoodadType::VentDoodad, 1});  // fires along the far end
    // A petrol tanker parked by the way in, and a mine field between the tube
    // and the last soldier, marked by its sign.
    level.extras.push_back({5, 5, DoodadType::PetrolTanker, 0});
    level.extras.push_back({55, 5, DoodadType::Trap, 1});
    // The traps: saw blades spinning over the way by the pipeline and past the
    // skulls, and a boulder that a shot sends rolling into the soldier beyond it.
    level.extras.insert(
        level.extras.end(),
        {{20, 8, DoodadType::Trap, 7}, {47, 8, DoodadType::Trap, 7}, {54, 5, DoodadType::Trap, 5}});
    // By the start an iron gantry: a post at column 0 and an arm along row 12.
    // Under the arm a prisoner's cage hangs on a shaft chain over the way (a
    // blast that breaks the arm above the chain drops it), beyond it a crate
    // on a second chain: each landing on the crate pulls at the chain, and the
    // third tears it; between them a crate swings on a thin chain of links
    // that a shot breaks.
    auto drawn = [&](int c, int r) -> char& {
        return level.rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int r = 5; r <= 12; ++r) drawn(0, r) = '#';
    for (int c = 1; c <= 9; ++c) drawn(c, 12) = '#';
    drawn(9, 8) = 'W';
    level.extras.insert(level.extras.end(),
                        {{5, 8, DoodadType::Cage, 0},
                         {5, 10, DoodadType::Trap, level_check::kShaftChainTrap},
                         {9, 10, DoodadType::Trap, level_check::kShaftChainTrap},
                         {7, 8, DoodadType::Trap, level_check::kShaftChainTrap + 1}});
    level.triggers = [](MapData& record) {
        using T = TerrainType;
        record.propaneTankSpawnProbability = 1.0f;
        auto& fg = *record.foregroundBlocks;
        for (int c = 8; c <= 12; ++c) fg(c, 4) = T::Sand;        // sand that pours away
        for (int c = 16; c <= 18; ++c) fg(c, 4) = T::Quicksand;  // a shallow pool
        for (int c = 22; c <= 24; ++c) fg(c, 5) = T::OilPipe;    // a leaking pipeline
        fg(25, 5) = T::Pipe;                                     // and a volatile joint
        fg(32, 5) = T::OilTank;
        fg(37, 5) = T::DesertOilBarrel;
        for (int c = 40; c <= 43; ++c) fg(c, 4) = T::Skulls;
        // A buried rocket at the surface past the skulls, its nose up: a hero
        // standing on it launches it and steers it.
        fg(44, 4) = T::BuriedRocket;
        for (int c = 60; c <= 62; ++c) fg(c, 4) = T::Sand;
        for (int c = 50; c <= 53; ++c) fg(c, 5) = T::AssMouth;  // a tube that goes off in a chain
    };
    return level;
}

// The heroes ride in on the truck along the top of the bank.
void TruckArrival(MapData& record) {
    record.heroSpawnMode = HeroSpawnMode::Truck;
}

// The city: a house with a door and a soldier behind it; a hatch over a pit and
// a grating over a vent;
// a lift in a shaft, sent up by a switch to the ledge beside it and hung from
// an earth block of the shaft's roof; a money crate before a paid teleport door
// whose way leads into a sealed room up a tower, where an enemy door with a
// sliding panel lets soldiers out and a door leads back; at the far end the
// giant lift on its ledge, sent off the edge of the city by a switch, which
// ends the level. By the start a sign greets the heroes under an awning held up
// by scaffolds and a support; on the house's roof a garden with a bamboo fence
// and a see-saw; in the shaft a platform hung on chains; a mattress, a skull
// pile and a tyre lie in the street. The house's roof drips inside.
LevelDrawing City() {
    const int w = 64, h = 16;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 2, '#');
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    // The house: stone walls and roof, the wall
    // behind; its door stands in the doorway of the left wall.
    fill(10, 18, 3, 6, 's');
    fill(10, 10, 5, 7, 'S');
    fill(18, 18, 3, 7, 'S');
    fill(10, 18, 7, 7, 'S');
    at(10, 3) = at(10, 4) = '.';
    // The soldier keeps to the house's far end: a bot fires at any soldier it
    // faces within 128 of it, walls and doors or not, and from the street by
    // the start its shots would tear down the awning's scaffolds on the way.
    at(17, 3) = 'M';
    // A dip in the house's floor before the soldier, walled in by the floor
    // on both sides, so that the blood pools in it keep their blood.
    fill(14, 15, 2, 2, '.');
    // A pit in the street under a hatch, and a vent under a grating.
    at(40, 1) = at(40, 2) = '.';
    at(31, 1) = at(31, 2) = '.';
    // The shaft: stone pillars under a stone roof, the block over the lift
    // earth; the ledge two columns right of the lift, four rows up.
    fill(20, 20, 3, 11, 'S');
    fill(29, 29, 3, 11, 'S');
    fill(20, 29, 12, 12, 'S');
    fill(23, 25, 12, 12, '#');
    fill(26, 28, 3, 6, 'S');
    // The teleport's tower: solid below, a sealed room on top.
    fill(44, 52, 3, 8, 'S');
    fill(44, 52, 9, 12, 's');
    fill(44, 44, 9, 12, 'S');
    fill(52, 52, 9, 12, 'S');
    fill(44, 52, 13, 13, 'S');
    at(50, 9) = 'M';
    // The giant lift's ledge by the city's end.
    fill(55, 58, 3, 9, 'S');
    // An awning over the street by the start, held up by two scaffolds stacked
    // one on the other and a steel support.
    fill(6, 9, 5, 5, 'S');
    LevelDrawing level{"10_city.bytes", "The city", LevelTheme::City, rows};
    level.extras = {
        {10, 3, DoodadType::Door, 0},          // the house's door
        {40, 2, DoodadType::Door, 1},          // the hatch over the pit
        {31, 2, DoodadType::IndoorDoodad, 0},  // the grating over the vent
        {24, 3, DoodadType::Elevator, 0},      // the lift
        {22, 3, DoodadType::Switch},           // its switch
        {33, 3, DoodadType::AmmoCrate, 9},     // money for the teleport
        {37, 3, DoodadType::MookDoor, 2},      // the paid entrance
        {46, 9, DoodadType::MookDoor, 3},      // the way back
        {48, 9, DoodadType::MookDoor, 1},      // the sliding enemy door they arrive by
        {59, 10, DoodadType::Elevator, 1},     // the giant lift
        {56, 10, DoodadType::Switch},          // its switch
        // The props: a sign by the start, the awning's scaffolds and support,
        // a roof garden's bamboo fence and see-saw, a platform hung on chains
        // in the shaft, and a mattress, a skull pile and a tyre in the street.
        {5, 3, DoodadType::Signpost, 0},
        {7, 3, DoodadType::IndoorDoodad, 7},
        {7, 4, DoodadType::IndoorDoodad, 7},
        {9, 3, DoodadType::IndoorDoodad, 8},
        {11, 8, DoodadType::IndoorDoodad, 6},
        {12, 8, DoodadType::IndoorDoodad, 6},
        {13, 8, DoodadType::IndoorDoodad, 6},
        {16, 8, DoodadType::IndoorDoodad, 1},
        {27, 10, DoodadType::IndoorDoodad, 2},
        {35, 3, DoodadType::IndoorDoodad, 3},
        {39, 3, DoodadType::IndoorDoodad, 4},
        {42, 3, DoodadType::IndoorDoodad, 5},
    };
    level.triggers = [](MapData& record) {
        // Each switch calls its lift by the lift's tag.
        auto wire = [&](int switchCollumn, int liftCollumn, const char* tag, const char* call) {
            for (const auto& doodad : record.DoodadList()) {
                if (doodad->type == DoodadType::Elevator &&
                    doodad->position->collumn == liftCollumn)
                    doodad->tag = tag;
                if (doodad->type != DoodadType::Switch ||
                    doodad->position->collumn != switchCollumn)
                    continue;
                doodad->triggerInfo = std::make_shared<TriggerInfo>();
                doodad->triggerInfo->type = TriggerType::Entity;
                auto go = std::make_shared<ExecuteFunctionActionInfo>();
                go->entity = tag;
                go->function = call;
                doodad->triggerInfo->actions->push_back(go);
            }
        };
        wire(22, 24, "shaft lift", "GoUp");
        wire(56, 59, "giant lift", "GoDown");
        for (const auto& doodad : record.DoodadList())
            if (doodad->type == DoodadType::Signpost) doodad->tag = "Welcome to the city";
    };
    // Pools: two of blood side by side in the dip of the house's floor, and
    // two of acid in the street past the hatch, which drain away through their
    // open side (the indoor things after the grating and the city's eight
    // props: blood, sewage, acid).
    for (int c : {14, 15}) level.extras.push_back({c, 2, DoodadType::IndoorDoodad, 9});
    for (int c : {42, 43}) level.extras.push_back({c, 3, DoodadType::IndoorDoodad, 11});
    // An alarm tower between the teleport's tower and the giant lift's ledge:
    // its lever sounds the city's siren.
    level.extras.push_back({53, 3, DoodadType::Alarm, 1});
    // A television flickering in the house, and a junction box in the street
    // that a hard landing breaks.
    level.extras.push_back({16, 3, DoodadType::IndoorDoodad, 12});
    level.extras.push_back({34, 3, DoodadType::IndoorDoodad, 13});
    // The house's roof drips inside: a drip marker two rows under it, within
    // the 48 it looks up.
    level.extras.push_back({14, 5, DoodadType::Effects, 5});
    return level;
}

// The field soldiers: two scouts who run to the enemy door behind them and
// raise it, an armoured suit, soldiers on a mesa, the general by the last
// checkpoint who calls paratroopers and a mortar soldier beyond him. Past the
// checkpoint, the miniboss soldier's pit arena: a low wall to climb, then the
// floor he fights on, split by a pit two blocks deep (the bottom row stays
// whole: no level lets a hero out), and a high wall behind him.
LevelDrawing Roster() {
    const int w = 96, h = 12;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < 3; ++r) at(c, r) = '#';
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    at(14, 3) = 'o';
    at(17, 3) = 'o';
    at(24, 3) = 'D';
    at(34, 3) = 'a';
    for (int c = 40; c <= 45; ++c) at(c, 3) = '#';
    at(42, 4) = 'M';
    at(44, 4) = 'M';
    at(50, 3) = 'B';
    at(56, 3) = 'P';
    // The pit arena.
    for (int r = 3; r <= 4; ++r) at(62, r) = '#';
    for (int c = 73; c <= 75; ++c)
        for (int r = 1; r < 3; ++r) at(c, r) = '.';
    for (int r = 3; r <= 7; ++r) at(88, r) = '#';
    at(92, 3) = 'E';
    LevelDrawing level{"12_roster.bytes", "The roster", LevelTheme::Jungle, rows};
    // A villager post, a villager and a citizen by the start, a cow and a
    // rotten cow grazing past the scouts.
    level.extras = {{8, 3, DoodadType::HangingDoodads, 1},
                    {6, 3, DoodadType::Villager, 0},
                    {11, 3, DoodadType::Villager, 2},
                    {20, 3, DoodadType::Animal, 0},
                    {30, 3, DoodadType::Animal, 1},
                    // The miniboss soldier waits in his arena, past the pit.
                    {81, 3, DoodadType::Miniboss, 2}};
    // Heroes coming up to the last checkpoint make the general call his
    // paratroopers.
    level.triggers = [](MapData& record) {
        for (const auto& doodad : record.DoodadList())
            if (doodad->type == DoodadType::PureEvil) doodad->tag = "general";
        auto near = Trigger("the general calls", TriggerType::Area, 46, 3, 56, 8);
        auto call = std::make_shared<CharacterActionInfo>();
        call->characterTag = std::string("general");
        CharacterCommand command;
        command.type = CharacterCommandType::AICommand;
        command.aiCommandType = EnemyActionType::UseSpecial;
        command.maxTime = 1.0f;
        call->commands.push_back(command);
        near->actions->push_back(call);
        record.TriggerList().push_back(near);
    };
    // The laser trap: heroes coming up to the raised ledge set off a beam that
    // charges by its left end and then burns along it, through the two soldiers
    // standing there.
    level.triggers = [before = level.triggers](MapData& record) {
        before(record);
        auto trap = Trigger("laser trap", TriggerType::Area, 33, 3, 37, 8);
        auto beam = Event(LevelEventActionType::CallLaserBeam, 0.0f);
        beam->pos = GridPoint::New(39, 4);
        beam->pos2 = GridPoint::New(46, 4);
        trap->actions->push_back(beam);
        record.TriggerList().push_back(trap);
    };
    // The thrown weapons: a hero walking on from the start throws, one after
    // another, a sword, a machete, a falling knife, a spear, a flamethrower's
    // flames, a fire shotgun's pellets, a flare, an arrow and a cricket shot
    // at the scouts ahead.
    level.triggers = [before = level.triggers](MapData& record) {
        before(record);
        auto throws = Trigger("the thrown weapons", TriggerType::Area, 5, 3, 7, 8);
        float at = 0.0f;
        for (const char* weapon : {"sword", "machete", "knife", "spear", "flame", "fire shotgun",
                                   "flare", "arrow", "cricket"}) {
            auto call = std::make_shared<ExecuteFunctionActionInfo>();
            call->function = std::string("ThrowWeapon");
            call->parameter = std::string(weapon);
            call->callFunctionOnVeks = true;
            call->timeOffset = at;
            at += 0.8f;
            throws->actions->push_back(call);
        }
        record.TriggerList().push_back(throws);
    };
    // The throwing posts: heroes coming past the enemy door set up two posts
    // by the cows, one that throws a chakram down along the floor to ricochet
    // through the armoured suit and home back, and one that throws a boomerang
    // at the mesa's wall, which knocks it back home.
    level.triggers = [before = level.triggers](MapData& record) {
        before(record);
        auto posts = Trigger("throwing posts", TriggerType::Area, 25, 3, 28, 8);
        auto ring = std::make_shared<SpawnResourceActionInfo>();
        ring->resourceName = thrown_weapon_post::kChakramPost;
        ring->targetPoint = GridPoint::New(28, 3);
        posts->actions->push_back(ring);
        auto blade = std::make_shared<SpawnResourceActionInfo>();
        blade->resourceName = thrown_weapon_post::kBoomerangPost;
        blade->targetPoint = GridPoint::New(29, 3);
        blade->timeOffset = 0.5f;
        posts->actions->push_back(blade);
        record.TriggerList().push_back(posts);
    };
    // Cows from the sky: heroes coming past the throwing posts bring two of the
    // theme's cows down from high over the mesa, onto the two soldiers on it,
    // whom their weight crushes as they land.
    level.triggers = [before = level.triggers](MapData& record) {
        before(record);
        auto sky = Trigger("cows from the sky", TriggerType::Area, 30, 3, 32, 8);
        auto cows = std::make_shared<SpawnMooksActionInfo>();
        cows->targetPoint = GridPoint::New(43, 10);
        cows->mooksCount = -2;  // animals
        cows->mooksSuicideCount = 0;
        cows->xRange = 32;
        sky->actions->push_back(cows);
        record.TriggerList().push_back(sky);
    };
    // The mortar soldier: no level cell names him, so heroes coming down off
    // the mesa bring him in by name, dug in before the arena's low wall, from
    // where he shells them as they come past the general.
    level.triggers = [before = level.triggers](MapData& record) {
        before(record);
        auto dig = Trigger("the mortar digs in", TriggerType::Area, 46, 3, 50, 8);
        auto mortar = std::make_shared<SpawnResourceActionInfo>();
        mortar->resourceName = std::string("Jungle Mortar Mook");
        mortar->targetPoint = GridPoint::New(61, 4);
        dig->actions->push_back(mortar);
        record.TriggerList().push_back(dig);
    };
    return level;
}

std::vector<LevelDrawing> Levels() {
    return {
        {"01_first_steps.bytes",
         "First steps",
         LevelTheme::Jungle,
         {
             "........................................",
             "........................................",
             "........................................",
             "..........................C.............",
             ".....................H########..........",
             "..........M..........H#bbbbbb#..........",
             ".......######........H#bbbbbb#..........",
             "..XX...######.d.B.W..H#bbbbbb#M.d.P.#E..",
             "########################################",
             "########################################",
             "########################################",
             "########################################",
         },
         false,
         // A villager tied to a post by the start: a hero at the post frees him.
         // Either side of the wooden block, a crate with a flex power and one with a
         // revive perk.
         {{5, 4, DoodadType::HangingDoodads, 1},
          {17, 4, DoodadType::AmmoCrate, 8},
          {19, 4, DoodadType::AmmoCrate, 10}}},
        {"02_bridge.bytes",
         "The rope bridge",
         LevelTheme::Jungle,
         {
             "........................................",
             "........................................",
             "........................................",
             "........................................",
             "..XX......d.......M.....j.....e.d.P.Ez..",
             "############================#####H######",
             "############................#####H######",
             "############................bbbbbHbbb###",
             "############.....B..........bbbbbHbCb###",
             "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
             "########################################",
             "########################################",
         },
         true,
         // Bodies and skulls hang under the bridge. By the start a washing line
         // between two poles (a cord a hero can ride), a crate of money and,
         // under the line, a crate holding an airstrike marker.
         {{15, 5, DoodadType::HangingDoodads},
          {24, 5, DoodadType::HangingDoodads},
          {5, 7, DoodadType::Zipline, 1},
          {9, 7, DoodadType::Zipline, 1},
          {13, 7, DoodadType::AmmoCrate, 9},
          {7, 7, DoodadType::AmmoCrate, 3}},
         TruckArrival},
        {"03_tower.bytes",
         "Up the tower",
         LevelTheme::City,
         {
             "........................", "........................", "............C...........",
             "........SHSSSSSS........", "........SHsssssS........", "........SHsssssS........",
             "........SHMssssS........", "........SSSSSSHS........", "........SsssssHS........",
             "........SsssssHS........", "........SsssMsHS........", "........SHSSSSSS........",
             "........SHsssssS........", "........SHsssssS........", "........SHsMsssS........",
             "........SSSSSSHS........", "........SsssssHS........", "........SsssssHS........",
             ".........sssssHS........", "..XX...k.ssBDsHS.E.P..M.", "#####################QQ#",
             "TTTTTTTTTTTTTTTTTTTTTTTT",
         }},
        {"04_bunker.bytes",
         "The steel bunker",
         LevelTheme::Desert,
         {
             "....................................",
             "....................................",
             "............GG......................",
             "............GG.......TTTTTTTTTT.....",
             "..........W.WW................T.....",
             "..XX.....WWWWWW....M.....C....T..M..",
             "####################################",
             "####SSSS############################",
             "####SSSS########TTTTTTTT############",
             "####################################",
         },
         false,
         // A boulder before the soldier: a shot sets it rolling into him, and
         // back off the bunker's steel at the heroes. Saw blades spin over the
         // bunker's roof and over the far soldier: shot loose, they drop and
         // roll.
         {{16, 4, DoodadType::Trap, 5}, {24, 8, DoodadType::Trap, 7}, {33, 7, DoodadType::Trap, 7}},
         BunkerTriggers},
        Valley(),
        {"06_the_way_out.bytes",
         "The way out",
         LevelTheme::Jungle,
         {
             "............................................",
             "............................................",
             "............................................",
             ".................................#..........",
             "..XX........B.......d...P..E.....#M.........",
             "########S###################################",
             "#######SCS##################################",
             "########S###################################",
         },
         false,
         // Ground spikes for a hero who drops onto them and a strip of barbed
         // wire on the way; past the helicopter's ladder, spikes mounted on the
         // floor, a mine-field sign whose mines lie in the ground about it, a
         // spike that springs from its sheath when someone crosses it and,
         // over a low wall, a crushing wall that slides at whoever comes into
         // its lane and squeezes the soldier against that low wall. Past the
         // barrel, where the chaser comes, a checkpoint of the run: a run
         // taking it slows the world a moment and sets its scroll back to the
         // level's speed.
         {{6, 3, DoodadType::Switch},
          {15, 3, DoodadType::CheckPointRunHorizontal},
          {10, 3, DoodadType::Trap, 0},
          {14, 3, DoodadType::Trap, 2},
          {26, 3, DoodadType::Trap, 3},
          {30, 3, DoodadType::Trap, 1},
          {32, 3, DoodadType::Trap, 8},
          {41, 3, DoodadType::Trap, 6}},
         WayOutTriggers},
        TheRift(),
        Village(),
        OilWorks(),
        City(),
        Roster(),
        ThePit(),
        levelgen::TheHive(),
        levelgen::TheSwarm(),
        levelgen::AlienGround(),
        levelgen::MotorPool(),
        levelgen::ArenaPit(),
        levelgen::ArenaTowers(),
        levelgen::CourseRun(),
        levelgen::TheSandstorm(),
        levelgen::TheNest(),
        levelgen::Convoy(),
        levelgen::AirRaid(),
        levelgen::TheBlimp(),
        levelgen::TheLair(),
        levelgen::TheRide(),
        levelgen::TheMechs(),
        levelgen::TheBigGuns(),
        levelgen::TheCloneVats(),
        levelgen::TheGoliath(),
        levelgen::TheVault(),
        levelgen::GullShore(),
        levelgen::TheDrippingRoof(),
        levelgen::TheChopper(),
        levelgen::TheArmouredColumn(),
        levelgen::TheMotorColumn(),
        levelgen::TheTrapVillage(),
        levelgen::TheBreach(),
        levelgen::TeachRunAndJump(),
        levelgen::TeachShooting(),
        levelgen::TeachBlowingUp(),
        levelgen::TeachPrisoners(),
        levelgen::TeachTheWayHome(),
        levelgen::ThePalmGrove(),
        levelgen::TheDustStorm(),
        levelgen::TheAlienStretch(),
        levelgen::TheNightWoods(),
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavox_levelgen OUTPUT_FOLDER\n");
        return 2;
    }
    // Every level is checked before any is written: a level in which something
    // floats or a hero can fall out is not written at all.
    std::vector<std::pair<const LevelDrawing*, std::shared_ptr<MapData>>> built;
    std::vector<LevelDrawing> levels = Levels();
    for (auto& level : levels) levelgen::AddScenery(level);
    bool sound = true;
    for (const auto& level : levels) {
        auto record = Build(level);
        for (const std::string& fault : level_check::FindFaults(*record)) {
            std::fprintf(stderr, "%s: %s\n", level.file, fault.c_str());
            sound = false;
        }
        built.emplace_back(&level, std::move(record));
    }
    if (!sound) {
        std::fprintf(stderr, "kavox_levelgen: no level written\n");
        return 1;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [level, record] : built) {
        LevelFile::Write(folder / level->file, *record);
        std::printf("%s: %d x %d, %zu doodads, %zu triggers\n", level->file, record->Width(),
                    record->Height(), record->DoodadList().size(), record->TriggerList().size());
    }
    return 0;
}
