// The art tool: draws the game's sprite sheets and writes them as PNG files with
// an index (index.json) into the folder given on the command line. The output
// depends on nothing but this code, so every build draws the same pixels.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "art.hpp"
#include "engine/storage/safe_file.hpp"

// Collects the sprite sheets from the drawing functions in one vector, then walks that vector once
// to write a PNG for each sheet and gather its entry for the index. Drawing finishes before the
// first PNG is written, so an exception while drawing leaves the sheet files in the folder
// untouched. The order of the pushes is the order of the entries handed to the index. The exit
// status tells the caller what happened: 0 for a full run, 1 for a caught exception, 2 for a wrong
// command line.
int main(int argc, char** argv) {
    // argc counts the program's own name, so 2 means exactly one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavox_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        std::filesystem::path out = argv[1];
        // Missing parent folders are made too, and a folder that already exists is no error. A
        // real failure throws and ends in the catch below.
        std::filesystem::create_directories(out);
        std::vector<artgen::Sheet> sheets;
        sheets.push_back(artgen::MakeTerrain());
        sheets.push_back(artgen::MakeObjects());
        sheets.push_back(artgen::MakeGroundKinds());
        sheets.push_back(artgen::MakeTiles());
        sheets.push_back(artgen::MakeHeroes());
        sheets.push_back(artgen::MakeEnemies());
        // The returned container lives until the loop ends, so its sheets can be moved out one by
        // one instead of copied.
        for (auto& unitSheet : artgen::MakeUnitSheets()) sheets.push_back(std::move(unitSheet));
        sheets.push_back(artgen::MakeEffects());
        sheets.push_back(artgen::MakeInterface());
        sheets.push_back(artgen::MakeBubbles());
        // The highlight's opening widths are capped at 1.0, so the 1.05 in frame 4 draws at full
        // width. Half the bar is open * 248 pixels: frame 0 gives 37, frame 5 gives 235 and frame
        // 6 gives 248.
        sheets.push_back(artgen::MakeMenu());
        sheets.push_back(artgen::MakeHudIcons());
        sheets.push_back(artgen::MakeAvatars());
        sheets.push_back(artgen::MakeFx32());
        sheets.push_back(artgen::MakeFx64());
        sheets.push_back(artgen::MakeFlicks());
        sheets.push_back(artgen::MakeParticles());
        sheets.push_back(artgen::MakeParticles16());
        sheets.push_back(artgen::MakeRangeRings());
        sheets.push_back(artgen::MakeColourTables());
        sheets.push_back(artgen::MakeZipline());
        sheets.push_back(artgen::MakePortals());
        sheets.push_back(artgen::MakeOilWorks());
        sheets.push_back(artgen::MakeDoors());
        sheets.push_back(artgen::MakeDoorChains());
        sheets.push_back(artgen::MakeBlowingSand());
        sheets.push_back(artgen::MakeSandstormHaze());
        sheets.push_back(artgen::MakeWindStreaks());
        sheets.push_back(artgen::MakeBackdrop());
        for (auto& vehicle : artgen::MakeVehicles()) sheets.push_back(std::move(vehicle));
        // The elements of a braced list are const, so these sheets are copied into the vector;
        // std::move would not avoid the copy here.
        for (auto& village : {artgen::MakeThatch(), artgen::MakeStatue(), artgen::MakeSandbags(),
                              artgen::MakeDoodadCrates()})
            sheets.push_back(village);
        sheets.push_back(artgen::MakeTraps());
        sheets.push_back(artgen::MakeBoulder());
        sheets.push_back(artgen::MakeSaw());
        for (auto& hero : artgen::MakeHeroSheets()) sheets.push_back(std::move(hero));
        sheets.push_back(artgen::MakeHeroAvatars());
        sheets.push_back(artgen::MakeHeroIcons());
        sheets.push_back(artgen::MakeFlexDrones());
        sheets.push_back(artgen::MakeGrenades());
        sheets.push_back(artgen::MakeCoconutTree());
        for (auto& satchels : {artgen::MakeSatchels(), artgen::MakeStickyPrimary(),
                               artgen::MakeHologramLight(), artgen::MakeHologramFigure()})
            sheets.push_back(satchels);
        sheets.push_back(artgen::MakeHellBits());
        sheets.push_back(artgen::MakeSatan());
        sheets.push_back(artgen::MakeReviveBlast());
        sheets.push_back(artgen::MakeRescuePrisoner());
        sheets.push_back(artgen::MakeRockets());
        sheets.push_back(artgen::MakeBullets());
        for (auto& warlock :
             {artgen::MakeWarlock(), artgen::MakeWarlockOrb(), artgen::MakeWarlockPortal(),
              artgen::MakeBoomer(), artgen::MakeMaggot()})
            sheets.push_back(warlock);
        // The plain figure is drawn in all 768 cells first and the seven special poses afterwards,
        // in row 6, columns 4 to 10. The other order would paint the plain figure over them.
        sheets.push_back(artgen::MakeMalvorn());
        sheets.push_back(artgen::MakePetrolTanker());
        sheets.push_back(artgen::MakePetrolTankerWheel());
        sheets.push_back(artgen::MakeChains());
        sheets.push_back(artgen::MakeBloodfall());
        sheets.push_back(artgen::MakeSmallFx());
        sheets.push_back(artgen::MakeHeroMoodAvatars());
        sheets.push_back(artgen::MakeAltar());
        sheets.push_back(artgen::MakeAltarSkull());
        sheets.push_back(artgen::MakeLongGrass());
        sheets.push_back(artgen::MakeHangingSack());
        sheets.push_back(artgen::MakeHiveRope());
        sheets.push_back(artgen::MakeFrayedRopeEnd());
        sheets.push_back(artgen::MakeCityProps());
        sheets.push_back(artgen::MakeDoodadKinds());
        sheets.push_back(artgen::MakeTelevision());
        for (auto& nature :
             {artgen::MakePlants(), artgen::MakeJungleTrunk(), artgen::MakeJungleCrown(),
              artgen::MakePools(), artgen::MakeWildlife()})
            sheets.push_back(nature);
        // Opacity falls with the square of the distance from the middle: rows 7 and 8 are white at
        // alpha 253, rows 5, 6, 9 and 10 are orange, and the outermost rows reach alpha 0.
        sheets.push_back(artgen::MakeLaserBeam());
        sheets.push_back(artgen::MakeThrownWeapons());
        sheets.push_back(artgen::MakeRingWeapons());
        sheets.push_back(artgen::MakeThrownKnife());
        for (auto& alien : artgen::MakeAlienSheets()) sheets.push_back(std::move(alien));
        sheets.push_back(artgen::MakeAlienMosquito());
        sheets.push_back(artgen::MakeLostSoul());
        sheets.push_back(artgen::MakeAlienGround());
        sheets.push_back(artgen::MakeAlienEgg());
        sheets.push_back(artgen::MakeAlienFronds());
        sheets.push_back(artgen::MakeAlienDecoration());
        sheets.push_back(artgen::MakeTubeMouth());
        sheets.push_back(artgen::MakeAlienBrute());
        sheets.push_back(artgen::MakeAlienMelter());
        sheets.push_back(artgen::MakeWater());
        sheets.push_back(artgen::MakeAlarm());
        sheets.push_back(artgen::MakeHeroSpecialAvatars());
        sheets.push_back(artgen::MakeVektalityArt());
        sheets.push_back(artgen::MakeHeadHudArt());
        sheets.push_back(artgen::MakeGroundVehicles());
        sheets.push_back(artgen::MakeTrucks());
        sheets.push_back(artgen::MakeSky());
        sheets.push_back(artgen::MakeAirVehicles());
        sheets.push_back(artgen::MakeBlimp());
        sheets.push_back(artgen::MakeBlimpBits());
        sheets.push_back(artgen::MakeGunPlacement());
        for (auto& trap : artgen::MakeAlienTrapSheets()) sheets.push_back(std::move(trap));
        sheets.push_back(artgen::MakeMotorBikes());
        // The turn frames' half widths run 14, 11, 8, 5, 8, 11, narrowest at frame 3. The weapons
        // need a sheet of their own because a sheet has one cell size, 64 here and 32 there.
        sheets.push_back(artgen::MakeMech());
        sheets.push_back(artgen::MakeMechWeapons());
        sheets.push_back(artgen::MakeGoliathEye());
        sheets.push_back(artgen::MakeGoliathEyeAngry());
        for (auto& big :
             {artgen::MakeBigTank(), artgen::MakeBigTankBits(), artgen::MakeDrillCarrier()})
            sheets.push_back(big);
        for (auto& decor :
             {artgen::MakeBackdropDecor(), artgen::MakeHellRuins(), artgen::MakeFarForest(),
              artgen::MakeCityBuildings(), artgen::MakeCityWindow()})
            sheets.push_back(decor);
        sheets.push_back(artgen::MakeClonePod());
        sheets.push_back(artgen::MakePickups());
        for (auto& animal : artgen::MakeShoreAnimalSheets()) sheets.push_back(std::move(animal));
        sheets.push_back(artgen::MakeSlimeShots());
        // Adds seven sheets: three hulls, rotor, doors, guns and debris. The hulls share one
        // layout and the same cell name, so a change to one must be made to all three.
        for (auto& boss : artgen::MakeMammothKopterSheets()) sheets.push_back(std::move(boss));
        for (auto& piece : artgen::MakeTrapVillageSheets()) sheets.push_back(std::move(piece));
        sheets.push_back(artgen::MakeJunglePole());
        sheets.push_back(artgen::MakeParachute());
        sheets.push_back(artgen::MakeHalo());
        std::vector<engine::SheetInfo> infos;
        for (auto& s : sheets) {
            // Must come before the PNG is written, since the next line takes the file name from
            // the entry just added. That keeps the name on disk and the name in the index the
            // same.
            infos.push_back(s.Info());
            engine::WritePng(out / infos.back().file, s.image());
        }
        // The index last: the build treats it as the sign that the sheets are done.
        engine::WriteFileSafely(out / "index.json", engine::SpriteSheetIndex::ToJson(infos));
    } catch (const std::exception& e) {
        // Nothing is cleaned up here: PNGs written before the failure stay in the folder.
        std::fprintf(stderr, "kavox_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
