#pragma once
// The template holders the level load reads. A theme's holder names, for each
// kind of block, enemy and decoration, the engine template that is copied into
// the level; the shared holder names what every theme shares (crates, shared
// blocks, trigger objects). A holder sits on a template object of its own
// ("Theme Jungle", "Shared Level Objects"); the map's theme references name
// those objects. An empty name is a template the theme does not have.
//
// Only the kinds that the game has so far are listed; the others join with
// their kinds.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

using TemplateName = std::string;
using TemplateNames = std::vector<std::string>;

class ThemeHolder : public engine::Behaviour {
    KAVOX_COMPONENT(ThemeHolder, engine::Behaviour)

  public:
    // ---- terrain blocks ----
    TemplateName blockPrefabEarthTop, blockPrefabEarthMiddle, blockPrefabEarth,
        blockPrefabCaveEarth, blockPrefabCaveRock, blockPrefabEarthBehind, blockPrefabSand;
    TemplateName blockPrefabWallTop, blockPrefabWall, blockPrefabBrickTop, blockPrefabBrickMiddle,
        blockPrefabBrick, blockPrefabBrickBehind;
    TemplateName blockPrefabBunker, blockPrefabBunkerBehind, blockPrefabBathroomBehind,
        blockPrefabShaftBehind, blockPrefabFactoryBehind, blockPrefabWoodenBackground;
    TemplateName blockPrefabPipe, blockPrefabAssMouth, blockPrefabHutScaffolding,
        blockPrefabThatchRoof, blockPrefabFactoryRoof, blockRoof, blockTyre, blockWatchTower,
        blockBeeHive;
    TemplateName blockPrefabAlienEarth, blockPrefabAlienDirt, blockPrefabAlienEarthBehind,
        blockPrefabAlienFlesh, blockPrefabAlienExplodingFlesh, blockPrefabAlienBarbShooter,
        blockPrefabBridgeAlien, blockAlienEgg, explosiveAlienEgg;
    TemplateName blockPrefabBridge, blockPrefabBridge2, MetalBridge, MetalBridge2, SacredBridge;
    TemplateName blockPrefabBigBlock, blockPrefabStatueBlock, blockPrefabSingleBlock,
        SacredBigBlock;
    TemplateName blockPrefabCage, blockPrefabAlienCage, blockPrefabCageEmpty, smallCage;
    TemplateName blockPrefabFalling;
    TemplateNames blockPrefabWood;  // [0] plain wood, [1] ammo crate
    TemplateName blockPrefabSteel;
    TemplateNames blockPrefabBarrels;  // [0] plain, [1] oil, [2] propane
    TemplateName blockBuriedRocket, crateAmmo;
    TemplateName DesertEarth, CityEarth, SacredTemple, CityBrick, DesertBrick,
        DesertBackgroundEarth, DesertBackgroundBrick, CityBackgroundBrick, CityAssMouth, DesertRoof,
        DesertCaveRock, DesertCaveEarth, DesertSand, Quicksand, OilPipe, CityRoad, DesertOilBarrel,
        OilTank, DesertRoofRed, DesertTent, SandbagBlock, SandbagBlockTop;
    TemplateNames ladderPrefabs, alienLadderPrefabs, MetalLadderPrefabs, CityLadderPrefabs,
        DesertLadderPrefabs;
    TemplateName ladderPrefabTopMiddle, ladderPrefabTopLeft, ladderPrefabTopRight,
        ladderPrefabTopAlone;
    TemplateName MetalLadderPrefabTopMiddle, MetalLadderPrefabTopLeft, MetalLadderPrefabTopRight,
        MetalLadderPrefabTopAlone;
    TemplateName CityLadderPrefabTopMiddle, CityLadderPrefabTopLeft, CityLadderPrefabTopRight,
        CityLadderPrefabTopAlone;
    TemplateName DesertLadderPrefabTopMiddle, DesertLadderPrefabTopLeft, DesertLadderPrefabTopRight,
        DesertLadderPrefabTopAlone;
    TemplateNames boulders;

    // ---- sky ----
    // The sky, placed once at the level's start, and the clouds scattered over
    // it: in bands of height, each template once in every 1024 units
    // (`BlueSky`), or 32 of them across the level, the higher the later in the
    // list (`Scattered`). Both follow the camera.
    enum class CloudScatterType { Scattered, BlueSky };
    TemplateName sky;
    TemplateNames parallaxClouds;
    CloudScatterType cloudScatterType = CloudScatterType::Scattered;

    // ---- checkpoints and transports ----
    TemplateName checkPointPrefab, verticalCheckpointPrefab, horizontalCheckpointPrefab;
    // The explosion run's checkpoints that turn the scroll right, up or down.
    TemplateName checkPointRunHorizontalPrefab, checkPointRunVerticalPrefab,
        checkPointRunDescentPrefab;
    TemplateName helicopterPrefab, heroTransportPrefab;

    // ---- decorations ----
    TemplateNames trees, treeBushes, outdoorDoodads, indoorDoodads, fenceDoodads, poleDoodads,
        crateDoodads, alarmDoodads, doorDoodads, hangingDoodads, trapDoodads, signPost;

    // ---- level objects ----
    TemplateNames switchPrefab, terrainHelpers, mookDoorPrefabs;
    // The aliens' own doors that let soldiers out, by variation.
    TemplateNames alienDoorPrefabs;
    // The villagers held captive at a post, by variation.
    TemplateNames capturedVillagers;
    // The lifts: the plain lift, then the giant one that ends a level.
    TemplateNames elevatorPrefabs;
    TemplateNames ziplineDoodads;

    // ---- enemies and others ----
    TemplateName mook, mookSuicide, mookRiotShield, mookBigGuy, mookNinja, mookScout, mookDog,
        mookArmoured, mookGrenadier, mookBazooka, mookJetpack, mookAlarmist, mookStrong,
        mookBigGuyElite, mookScientist, mookSuicideBigGuy, mookXenomorphBrainbox, skinnedMook,
        mookJetpackBazooka, snake, sandbag;
    TemplateName alienFaceHugger, alienXenomorph, alienBrute, alienBaneling, alienMosquito;
    // The plain wall and ceiling climber (placed aliens' variation 5).
    TemplateName alienClimber;
    // The evil ones that stand by a level's end (by the doodad's variation).
    TemplateName satan, malvorn, mookGeneral;
    TemplateNames villager1, animals;
    // The alien corners' traps and decorations (slime, webs, tendrils).
    TemplateNames alienTrapDoodads, decorationAlienTerrain;
    // The fronds that curl shut when a hero brushes them and wake the aliens.
    TemplateNames alienFronds;
    // The growths on the cave's back wall that stir and call when the aliens'
    // wave reaches them.
    TemplateNames alienBackgroundDecorations;
    // Scenery with no life of its own: scaffolds in front of and behind the
    // terrain, trees and bushes behind and in front, the foliage far behind,
    // the decor of the evil ones' lairs, the water sources and the windows of
    // factories and stone walls.
    TemplateNames scaffoldingForegroundDoodads, scaffoldingBackgroundDoodads, treesBackground,
        treeBushesBackground, treeBushesForeground, foliageBackground, pureEvilDecor,
        waterSourceDoodads, backgroundwindowsFactory, backgroundwindowsStone;
    // The layers of the backdrop that a level places by hand: far, middle and
    // near pieces, clouds, a cave's three layers and the decorations hung at a
    // layer's depth. Each follows the camera by its layer's fraction.
    TemplateNames parallax3, parallax2, parallax1, parallaxCloudDoodads, caveParallax1,
        caveParallax2, caveParallax3, parallaxDecorations;

    engine::Color leafColor{0, 1, 0, 1};

    // Switches off every block template the holder names, so the templates stay
    // inert until they are copied (each copy is switched on when placed).
    void DisableAllBlockPrefabs();
    // Every single block template the holder names, in field order.
    std::vector<const TemplateName*> BlockFields() const;
};

class SharedLevelObjectsHolder : public engine::Behaviour {
    KAVOX_COMPONENT(SharedLevelObjectsHolder, engine::Behaviour)

  public:
    TemplateNames triggerObjects, effects;
    // The trigger-building doodads of the alien levels and of hell, and hell's
    // own enemies, each by variation.
    TemplateNames triggerAlienObjects, triggerHellObjects, hellEnemies;
    TemplateName acidBarrel, skullsBlock, bonesBlock, corpsesBlock, ventBehindBlock, vaultBlock,
        vaultBehindBlock, SacredTempleGold, metalBlock, hellDirt, hellRock;
    TemplateName treasureMook, mookBigGuyStrong, mechBrown;
    TemplateName checkPointAirdropHighPrefab, checkPointAirdropLowPrefab;
    // The unseen alien nests, by the variation a level gives them.
    TemplateNames alienSpawnerPrefabs;
    // The debris a sandstorm spawner throws, by its boulder index.
    TemplateNames sandStormBoulders;
    // Scenery every theme shares: the vault's, the city's and the alien
    // backdrop's windows and pieces, the debris a sandstorm leaves, trenches and
    // temples behind the terrain, the city's far props and the desert's far dunes.
    TemplateNames backgroundwindowsVault, backgroundPiecesAlien, backgroundwindowsCity,
        sandstormDebris, backgroundTrench, backgroundTemple, cityBackgroundProps, desertParallax,
        desertParallaxFiller;
    TemplateName heroLevelEnterPortalPrefab, standardCage;
    TemplateName crateAmmo, crateTimeCop, crateRCCar, crateAirstrike, crateMechDrop,
        crateAlienPheromonesDrop, crateSteroids, cratePiggy, cratePerk, crateDollars, crateRevive,
        crateDamage;
};
