// Doodad placement: the scene object of one doodad record, from the active
// theme or the shared holder, with its variation, its kind's rules and a
// deterministic network id.

#include <stdexcept>

#include "core/random/level_seed.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "feedback/parallax_feedback.hpp"
#include "map/doodad_info.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"
#include "net/registry.hpp"
#include "objects/clone_pod.hpp"
#include "objects/flame_vent.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/petrol_tank.hpp"
#include "objects/pools.hpp"
#include "objects/safe_area.hpp"
#include "objects/static_decorations.hpp"
#include "terrain/altar_block.hpp"
#include "terrain/backdrop_doodads.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"
#include "triggers/trigger_info.hpp"
#include "vehicles/big_guns_templates.hpp"
#include "vehicles/big_tank_templates.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/mammoth_kopter.hpp"
#include "vehicles/mech_templates.hpp"
#include "vehicles/motor_bike_templates.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using D = DoodadType;

// The kinds placed anyway when their cell lies outside the loaded area.
bool PlacedOutsideTheArea(D t) {
    switch (t) {
        case D::Parallax3:
        case D::Parallax2:
        case D::Parallax1:
        case D::Cloud:
        case D::TreeFoliageBackground:
        case D::Zipline:
        case D::CaveParallax1:
        case D::CaveParallax2:
        case D::CaveParallax3:
        case D::Fog:
        case D::HellDecoration:
        case D::ParallaxDecoration:
        case D::HellFog:
        case D::ForceFieldHell:
        case D::CityBackgroundProp:
        case D::DesertParallax:
        case D::DesertParallaxFiller:
            return true;
        default:
            return false;
    }
}

// The template list of a plain kind, or null for kinds with rules of their own
// (and kinds the game does not have yet).
const TemplateNames* PlainList(const ThemeHolder& t, const SharedLevelObjectsHolder* s, D type) {
    switch (type) {
        case D::Animal:
            return &t.animals;
        case D::OutdoorDoodad:
            return &t.outdoorDoodads;
        case D::IndoorDoodad:
            return &t.indoorDoodads;
        case D::TreeBushes:
            return &t.treeBushes;
        case D::Tree:
            return &t.trees;
        case D::Fence:
            return &t.fenceDoodads;
        case D::Pole:
            return &t.poleDoodads;
        case D::Alarm:
            return &t.alarmDoodads;
        case D::Door:
            return &t.doorDoodads;
        case D::HangingDoodads:
            return &t.hangingDoodads;
        case D::TerrainRotators:
            return &t.terrainHelpers;
        case D::Villager:
            return &t.villager1;
        case D::Crate:
            return &t.crateDoodads;
        case D::MookDoor:
            return &t.mookDoorPrefabs;
        case D::Elevator:
            return &t.elevatorPrefabs;
        case D::Switch:
            return &t.switchPrefab;
        case D::Zipline:
            return &t.ziplineDoodads;
        case D::Trap:
            return &t.trapDoodads;
        case D::Boulder:
            return &t.boulders;
        case D::QuickTrigger:
            return s ? &s->triggerObjects : nullptr;
        case D::QuickTriggerAliens:
            return s ? &s->triggerAlienObjects : nullptr;
        case D::QuickTriggerHell:
            return s ? &s->triggerHellObjects : nullptr;
        case D::HellEnemy:
            return s ? &s->hellEnemies : nullptr;
        case D::VillagerCaptured:
            return &t.capturedVillagers;
        case D::AlienDoor:
            return &t.alienDoorPrefabs;
        case D::Effects:
            return s ? &s->effects : nullptr;
        case D::Signpost:
            return &t.signPost;
        case D::AlienSpawner:
            return s ? &s->alienSpawnerPrefabs : nullptr;
        case D::TrapAlien:
            return &t.alienTrapDoodads;
        case D::AlienTerrainDecoration:
            return &t.decorationAlienTerrain;
        case D::AlienFronds:
            return &t.alienFronds;
        case D::AlienBackgroundDecoration:
            return &t.alienBackgroundDecorations;
        case D::Scaffolding:
            return &t.scaffoldingForegroundDoodads;
        case D::ScaffoldingBackground:
            return &t.scaffoldingBackgroundDoodads;
        case D::TreeBackground:
            return &t.treesBackground;
        case D::TreeBushBackground:
            return &t.treeBushesBackground;
        case D::TreeBushForeground:
            return &t.treeBushesForeground;
        case D::TreeFoliageBackground:
            return &t.foliageBackground;
        case D::PureEvilDecor:
            return &t.pureEvilDecor;
        case D::WaterSource:
            return &t.waterSourceDoodads;
        case D::BackgroundWindowFactory:
            return &t.backgroundwindowsFactory;
        case D::BackgroundWindowStone:
            return &t.backgroundwindowsStone;
        case D::BackgroundWindowVault:
            return s ? &s->backgroundwindowsVault : nullptr;
        case D::BackgroundPiecesAlien:
            return s ? &s->backgroundPiecesAlien : nullptr;
        case D::BackgroundWindowCity:
            return s ? &s->backgroundwindowsCity : nullptr;
        case D::SandstormDebris:
            return s ? &s->sandstormDebris : nullptr;
        case D::BackgroundTrench:
            return s ? &s->backgroundTrench : nullptr;
        case D::BackgroundTemple:
            return s ? &s->backgroundTemple : nullptr;
        case D::CityBackgroundProp:
            return s ? &s->cityBackgroundProps : nullptr;
        case D::DesertParallax:
            return s ? &s->desertParallax : nullptr;
        case D::DesertParallaxFiller:
            return s ? &s->desertParallaxFiller : nullptr;
        case D::Parallax3:
            return &t.parallax3;
        case D::Parallax2:
            return &t.parallax2;
        case D::Parallax1:
            return &t.parallax1;
        case D::Cloud:
            return &t.parallaxCloudDoodads;
        case D::CaveParallax1:
            return &t.caveParallax1;
        case D::CaveParallax2:
            return &t.caveParallax2;
        case D::CaveParallax3:
            return &t.caveParallax3;
        case D::ParallaxDecoration:
            return &t.parallaxDecorations;
        default:
            return nullptr;
    }
}

// The salt of a doodad's stream of looks ("dlok"), mixed with its kind.
constexpr std::uint64_t kLooksSalt = 0x646c6f6bu;

// The stream of looks of the doodad of kind `type` placed in cell (c, r): the
// level's, the same on every peer and apart from the stream the play draws
// from, so that a picture's variation or depth changes no draw of the play.
engine::SeededStream LooksStream(int c, int r, D type) {
    return engine::SeededStream(
        level_seed::Of(level_seed::CellKey(c, r), kLooksSalt + static_cast<std::uint64_t>(type)));
}

// The miniboss soldier's template.
const std::string kMinibossSoldier = "Jungle Karskev Soldier";

const std::string& Entry(const TemplateNames& list, int v) {
    if (v < 0 || static_cast<std::size_t>(v) >= list.size())
        throw std::runtime_error("the theme's template list is too short");
    return list[static_cast<std::size_t>(v)];
}

}  // namespace

int Map::GetDoodadVariationAmount(DoodadType type) const {
    switch (type) {
        case D::Empty:
        case D::Cage:
        case D::CageEmpty:
        case D::CheckPoint:
        case D::WaterSource:
        case D::VerticalCheckPoint:
        case D::HorizontalCheckPoint:
        case D::HiddenExplosives:
        case D::CheckPointRunHorizontal:
        case D::CheckPointRunVertical:
        case D::CheckPointRunDescent:
        case D::Signpost:
        case D::PetrolTanker:
        case D::ExperimentalTerrainBoss:
        case D::AlienCage:
        case D::ForceFieldHell:
        case D::SetpieceBackground:
        case D::SafeArea:
        case D::RoguelikeBonusSpawnPoint:
            return 1;
        case D::SpawnPoint:
        case D::AlienBoss:
        case D::HellBoss:
        case D::CheckPointAirdrop:
            return 2;
        case D::PureEvil:
            return 3;
        case D::Miniboss:
        case D::QuillmarBoss:
            return 5;
        // The five aliens of the themes and the climber.
        case D::Alien:
            return 6;
        case D::AlienGiantSandWorm:
            return 6;
        case D::AmmoCrate:
            return 12;
        case D::Vehicle:
            // Thirteen, and the fixed gun bare (13) and under its leaves (14);
            // the carrier with its bikes (15), the big tanks with the
            // ordinary turrets (16 to 19) and the chaingun tank (20).
            return 21;
        case D::Mook:
            return 24;
        case D::VentDoodad:
            return 4;  // flame vents: a quarter turn each
        case D::HellDecoration:
            // Up to the oil pool, the one the game has.
            return kOilPoolVariation + 1;
        default:
            break;
    }
    // A kind this game does not know counts as one (and places nothing).
    if (static_cast<int>(type) >= kDoodadTypeCount) return 1;
    const ThemeHolder* theme = activeTheme.get();
    if (!theme) return 0;
    if (const TemplateNames* list = PlainList(*theme, SharedObjects(), type))
        return static_cast<int>(list->size());
    // Kinds the game has no templates for yet count as one, so their records
    // still fail (and are reported) rather than vanish without a word.
    return 1;
}

engine::GameObject* Map::PlaceCageDoodad(const std::string& templateName, int c, int r,
                                         engine::Vector3 pos) {
    Block& block = SpawnBlock(templateName, pos);
    auto* cage = dynamic_cast<Cage*>(&block);
    if (!cage) throw std::runtime_error("the cage template is not a cage");
    cage->row = r;
    cage->collumn = c;
    return &cage->gameObject();
}

engine::GameObject* Map::PlaceDoodad(DoodadInfo& doodad) {
    MapState& s = State();
    const LevelRules& rules = LevelRules::Current();
    // 1-2: hard-mode and area filters.
    if (doodad.onlyInHardMode && !rules.hardMode && !s.isEditing) return nullptr;
    const int col = doodad.position->collumn, row = doodad.position->row;
    const bool outside =
        col >= s.Width || row >= s.Height || col < s.lastXLoadOffset || row < s.lastYLoadOffset;
    if (outside && !PlacedOutsideTheArea(doodad.type)) return nullptr;
    // 3: the grid cell and the position.
    const int c = col - s.lastXLoadOffset, r = row - s.lastYLoadOffset;
    engine::Vector3 pos{16.0f * c, 16.0f * r, 5.0f};
    // 4: the variation. Scenery draws its own from the level's looks; every
    // other kind's decides the play and comes from the play's stream.
    const bool scenery = backdrop_doodads::IsScenery(doodad.type);
    engine::SeededStream looks = LooksStream(c, r, doodad.type);
    const auto range = [&](int min, int max) {
        return scenery ? looks.Next(min, max) : engine::Random::Range(min, max);
    };
    if (doodad.type == D::ScaffoldingBackground && doodad.variation < 0)
        doodad.variation = range(0, 3);
    if (doodad.type == D::MookDoor && doodad.variation == -1) doodad.variation = 0;
    if (doodad.type == D::Scaffolding && doodad.variation < 0) doodad.variation = range(0, 6);
    const int n = GetDoodadVariationAmount(doodad.type);
    int v = doodad.variation;
    bool drawn = false;
    if (v >= n || v < 0) {
        v = range(0, n);
        drawn = true;
    }
    if (n == 0) return nullptr;
    // A kind this game does not know is kept in the record and places nothing
    // (the record warned of it when it was read).
    if (static_cast<int>(doodad.type) >= kDoodadTypeCount) return nullptr;
    ThemeHolder* themePtr = activeTheme.get();
    if (!themePtr) throw std::runtime_error("no theme is loaded");
    ThemeHolder& theme = *themePtr;
    SharedLevelObjectsHolder* shared = SharedObjects();
    auto shr = [&]() -> SharedLevelObjectsHolder& {
        if (!shared) throw std::runtime_error("the shared level objects are not loaded");
        return *shared;
    };
    MapData* data = GetMapData();

    // 5: by kind.
    engine::GameObject* placed = nullptr;
    switch (doodad.type) {
        case D::Empty:
        case D::HiddenExplosives:
            return nullptr;
        case D::CheckPoint:
            placed = &Spawn(theme.checkPointPrefab, pos);
            break;
        case D::VerticalCheckPoint:
            placed = &Spawn(theme.verticalCheckpointPrefab, pos);
            break;
        case D::PureEvil:
            placed = &Spawn(v == 0 ? theme.satan : v == 1 ? theme.malvorn : theme.mookGeneral, pos);
            break;
        case D::HorizontalCheckPoint:
            placed = &Spawn(theme.horizontalCheckpointPrefab, pos);
            break;
        case D::CheckPointRunHorizontal:
            placed = &Spawn(theme.checkPointRunHorizontalPrefab, pos);
            break;
        case D::CheckPointRunVertical:
            placed = &Spawn(theme.checkPointRunVerticalPrefab, pos);
            break;
        case D::CheckPointRunDescent:
            placed = &Spawn(theme.checkPointRunDescentPrefab, pos);
            break;
        case D::CheckPointAirdrop:
            // The high one, then the low one (the kind counts two, so any
            // other variation was drawn as one of them above).
            placed = &Spawn(
                v == 0 ? shr().checkPointAirdropHighPrefab : shr().checkPointAirdropLowPrefab, pos);
            break;
        case D::Vehicle: {
            // The vehicles the game has: the rest are not in it yet.
            const char* name = vehicle_templates::GroundVehicleTemplate(v);
            if (!name) name = vehicle_templates::AirVehicleTemplate(v);
            if (!name) name = vehicle_templates::BlimpOrGunTemplate(v);
            if (!name) name = vehicle_templates::MotorBikeTemplate(v);
            if (!name) name = vehicle_templates::BigGunsVehicleTemplate(v);
            if (!name) name = vehicle_templates::BigTankTemplate(v);
            // The clone pod is a doodad, the same in every theme.
            if (!name && v == 6) name = kClonePodTemplate;
            if (!name)
                throw std::runtime_error("the game has no vehicle of variation " +
                                         std::to_string(v));
            placed = &Spawn(name, pos);
            break;
        }
        case D::Miniboss: {
            // The giant tank (the first), the slow-motion soldier (the third)
            // and the walking mech (the fourth) are in the game; the
            // helicopters are not yet. Each is one template for every theme.
            if (v == 4) {
                placed = &Spawn(vehicle_templates::kWalkingMech, pos);
                break;
            }
            // The helicopter boss (the second).
            if (v == 1) {
                placed = &Spawn(vehicle_templates::kMammothKopter, pos);
                break;
            }
            // The goliath, the walking mech as the level's boss (the third).
            if (v == 3) {
                placed = &Spawn(vehicle_templates::kGoliathMech, pos);
                break;
            }
            if (const char* big = vehicle_templates::BigGunsMinibossTemplate(v)) {
                placed = &Spawn(big, pos);
                break;
            }
            if (v != 2)
                throw std::runtime_error("the game has no miniboss of variation " +
                                         std::to_string(v));
            placed = &Spawn(kMinibossSoldier, pos);
            break;
        }
        case D::Mook: {
            static const std::string ThemeHolder::*kMooks[24] = {
                &ThemeHolder::mook,
                &ThemeHolder::mookSuicide,
                &ThemeHolder::mookRiotShield,
                &ThemeHolder::mookBigGuy,
                &ThemeHolder::mookScout,
                &ThemeHolder::mookDog,
                &ThemeHolder::mookArmoured,
                &ThemeHolder::mookGrenadier,
                &ThemeHolder::mookBazooka,
                &ThemeHolder::mookNinja,
                &ThemeHolder::mookJetpack,
                &ThemeHolder::mookXenomorphBrainbox,
                &ThemeHolder::skinnedMook,
                &ThemeHolder::sandbag,
                &ThemeHolder::mookJetpackBazooka,
                &ThemeHolder::snake,
                &ThemeHolder::mookAlarmist,
                &ThemeHolder::mookStrong,
                nullptr,
                nullptr,
                &ThemeHolder::mookBigGuyElite,
                &ThemeHolder::mookScientist,
                nullptr,
                &ThemeHolder::mookSuicideBigGuy};
            const std::string* name;
            if (drawn) {
                const float u = engine::Random::value();
                const float sp = data ? data->suicideMookSpawnProbability : 0;
                const float pp = data ? data->riotShieldMookSpawnProbability : 0;
                const float bp = data ? data->bigMookSpawnProbability : 0;
                name = u < sp             ? &theme.mookSuicide
                       : u < sp + pp      ? &theme.mookRiotShield
                       : u < sp + pp + bp ? &theme.mookBigGuy
                                          : &theme.mook;
            } else if (v == 18) {
                name = &shr().treasureMook;
            } else if (v == 19) {
                name = &shr().mookBigGuyStrong;
            } else if (v == 22) {
                name = &shr().mechBrown;
            } else {
                name = &(theme.*kMooks[v]);
            }
            placed = &Spawn(*name, pos);
            break;
        }
        case D::Alien: {
            if (drawn) v = engine::Random::Range(0, 2);
            const std::string* aliens[] = {&theme.alienFaceHugger, &theme.alienXenomorph,
                                           &theme.alienBrute,      &theme.alienBaneling,
                                           &theme.alienMosquito,   &theme.alienClimber};
            placed = &Spawn(*aliens[v], pos);
            break;
        }
        case D::AmmoCrate: {
            const std::string* crates[12] = {
                &theme.crateAmmo,      &shr().crateTimeCop,  &shr().crateRCCar,
                &shr().crateAirstrike, &shr().crateMechDrop, &shr().crateAlienPheromonesDrop,
                &shr().crateSteroids,  &shr().cratePiggy,    &shr().cratePerk,
                &shr().crateDollars,   &shr().crateRevive,   &shr().crateDamage};
            placed = &SpawnBlock(*crates[v], pos).gameObject();
            break;
        }
        case D::Cage: {
            if (rules.useProcGenRules && rules.loneWolf > 0) {
                Create4AmmoAndRevives(pos, c, r, true);
                return nullptr;
            }
            if (rules.hardcoreMode) {
                const bool crate =
                    s.havePlacedCageForHardcore ||
                    (engine::Random::value() >= 0.3f && s.cagesSinceLastHardcoreCage < 6);
                if (crate) {
                    ++s.cagesSinceLastHardcoreCage;
                    placed = &Spawn(Entry(theme.crateDoodads, v), pos - engine::Vector3{0, 16, 0});
                    break;
                }
                s.havePlacedCageForHardcore = true;
                s.cagesSinceLastHardcoreCage = 0;
            }
            placed = PlaceCageDoodad(theme.blockPrefabCage, c, r, pos);
            break;
        }
        case D::AlienCage:
            if (rules.hardcoreMode) {
                if (s.havePlacedCageForHardcore || engine::Random::value() >= 0.3f) {
                    placed = &Spawn(Entry(theme.crateDoodads, v), pos);
                    break;
                }
                s.havePlacedCageForHardcore = true;
            }
            placed = PlaceCageDoodad(theme.blockPrefabAlienCage, c, r, pos);
            break;
        case D::CageEmpty: {
            placed = PlaceCageDoodad(theme.blockPrefabCageEmpty, c, r, pos);
            Block* cage = placed->GetComponent<Block>();
            // Its 2 x 2 square; cells outside the grid are skipped.
            const int cells[4][2] = {{c, r}, {c + 1, r}, {c, r - 1}, {c + 1, r - 1}};
            for (auto& cell : cells)
                if (s.blocks && s.blocks->Contains(cell[0], cell[1]))
                    (*s.blocks)(cell[0], cell[1]) = cage;
            break;
        }
        case D::SpawnPoint: {
            const std::string& name =
                v == 1 ? spawnPointInvisiblePrefabReference : spawnPointPrefabReference;
            placed = &Spawn(name, pos);
            if (v == 0) {
                DoodadInfo cageRecord(GridPoint::New(c - 1, r + 1), D::CageEmpty);
                if (engine::GameObject* cageGo = PlaceDoodad(cageRecord))
                    if (auto* sp = placed->GetComponent<SpawnPoint>())
                        sp->cage = cageGo->GetComponent<CageTemporary>();
            }
            break;
        }
        case D::Switch: {
            placed = &Spawn(Entry(theme.switchPrefab, v), pos);
            if (!doodad.triggerInfo) {
                doodad.triggerInfo = std::make_shared<TriggerInfo>();
                doodad.triggerInfo->type = TriggerType::Entity;
            }
            if (auto* sw = placed->GetComponent<Switch>()) sw->triggerInfo = doodad.triggerInfo;
            // An altar fires the same kind of trigger when it is full of blood.
            if (auto* altar = placed->GetComponent<AltarBase>())
                altar->triggerInfo = doodad.triggerInfo;
            break;
        }
        case D::Trap: {
            if (drawn && data) {
                const float st = data->spikeTrapSpawnProbability;
                const float mf = data->mineFieldSpawnProbability;
                v = MineFieldSign::DrawnTrapKind(engine::Random::value() * (st + mf), st, mf, v);
            }
            placed = &Spawn(Entry(theme.trapDoodads, v), pos);
            break;
        }
        case D::VentDoodad:
            // A flame vent firing up, along its facing, down or against its facing.
            placed = &Spawn(kFlameVentTemplate, pos);
            if (auto* vent = placed->GetComponent<World::Doodads::DoodadOilFire>())
                vent->rotation = (v == 1 ? 270 : v == 2 ? 180 : v == 3 ? 90 : 0);
            break;
        case D::PetrolTanker:
            placed = &Spawn(kPetrolTankerTemplate, pos);
            break;
        case D::HellDecoration:
            // Of the hell decorations the game has the oil pool a soaked block
            // lays on its top.
            if (v != kOilPoolVariation)
                throw std::runtime_error("the game has no hell decoration of variation " +
                                         std::to_string(v));
            placed = &Spawn(kOilPoolTemplate, pos);
            break;
        case D::SafeArea:
            placed = &Spawn(kSafeAreaTemplate, pos);
            break;
        default: {
            const TemplateNames* list = PlainList(theme, shared, doodad.type);
            if (!list)
                throw std::runtime_error("doodads of kind " +
                                         std::to_string(static_cast<int>(doodad.type)) +
                                         " cannot be placed by this version of the game");
            const std::string& name = Entry(*list, v);
            placed = &Spawn(name, pos);
            // The near layer and the decorations stand turned as their
            // templates are; everything else unturned.
            if (backdrop_doodads::TakesItsTemplatesRotation(doodad.type))
                if (engine::GameObject* original = gameObject().engine().FindTemplate(name))
                    placed->transform().SetRotation(original->transform().rotation());
            // A backdrop layer follows the camera: what is shown binds it.
            if (backdrop_doodads::FollowsTheCamera(doodad.type))
                ParallaxFeedback::Get().SetFollow(*placed);
            // A sign says what its record's tag says.
            if (auto* sign = placed->GetComponent<DoodadSignPost>(); sign && doodad.tag)
                sign->message = *doodad.tag;
            engine::Vector3 p = placed->transform().position();
            switch (doodad.type) {
                // A little depth of their own, so that neighbours overlap alike
                // on every peer: a look, drawn from the level's looks.
                case D::Tree:
                case D::TreeBackground:
                case D::TreeBushBackground:
                case D::TreeBushForeground:
                    p.z += static_cast<float>(looks.NextDouble()) * 0.05f;
                    placed->transform().SetPosition(p);
                    break;
                // The higher, the farther behind.
                case D::TreeFoliageBackground:
                case D::CityBackgroundProp:
                case D::DesertParallax:
                case D::DesertParallaxFiller:
                    p.z += p.y / 5120.0f;
                    placed->transform().SetPosition(p);
                    break;
                default:
                    break;
            }
            break;
        }
    }
    if (!placed) return nullptr;
    // 6: finish.
    doodad.entity = placed;
    placed->transform().SetParent(&transform(), true);
    Block* block = placed->GetComponent<Block>();
    if (block) block->OnSpawned();
    // Scenery takes its id from the dressing's own count, so that the ids of
    // the play's objects (and the draws they seed) are the same with or
    // without it.
    if (scenery)
        Registry::RegisterSceneryGameObject(*placed);
    else
        Registry::RegisterDeterminsiticGameObject(*placed);
    if (block) block->FirstFrame();
    return placed;
}
