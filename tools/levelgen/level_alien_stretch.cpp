// The alien stretch: one long cave that holds every alien kind. By the start
// two soldiers stand guard with a xenomorph that wears a brain box and fights
// on their side; when a hero comes up to them the box falls off (a character
// trigger's "drop the brain box" command) and the xenomorph turns wild,
// hostile to soldiers and heroes alike. Past them face-huggers and a climber
// hang from the low ceilings, eggs sit on the floor, a melter sleeps on an
// alien earth mound over a floor of alien earth and flesh, a xenomorph prowls,
// a stone wall with a tube at its foot carries whoever walks into its mouth
// through to the far side, where a brute waits and a mosquito hovers under a
// high roof, room for its dive's rise; a mouth waits in the floor beyond and
// a clone pod hangs from the roof. Past the checkpoint lies the traps' end: a
// wind sack sucks at the air to its right, a mound of flesh on a flesh floor
// grows back whatever is shot out of it, an earthquake pod brings the roof
// down on the first hero to come near, and an unseen nest lets wall climbers
// out at the heroes from just beyond the view. Beyond the nest a tuft of alien
// fronds grows on the floor before a row of pods on the back wall: a hero
// brushing through it makes it curl shut, and the pods within four columns
// stir and call one after another, the nearest first, a tenth of a second
// apart, while the one beyond their reach sleeps on. Just past them
// xenomorphs come in from beyond the left of the view, behind the first hero
// to get there (an alien attack). The enemy general waits at the far end. Webs and slime
// hang in the corners of the roof.

#include <memory>
#include <string>

#include "level_drawing.hpp"
#include "map/doodad_info.hpp"
#include "map/map_data.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/actions/creature_action_infos.hpp"

namespace levelgen {

namespace {
// The decorations' variations: the slime drip, the turned web, the framed
// web, the tendril.
constexpr int kSlime = 0, kWeb = 1, kFramedWeb = 2, kTendril = 3;
// Placed aliens' variations: the face-hugger, the xenomorph, the brute, the
// melter, the mosquito, the climber.
constexpr int kHugger = 0, kXenomorph = 1, kBrute = 2, kMelter = 3, kMosquito = 4, kClimber = 5;
// The soldiers' variation of the xenomorph with the brain box.
constexpr int kBoxedXenomorph = 11;
// The alien traps' variations (the mouth, the wind sack, the earthquake
// pod), the clone pod's (a vehicle cell) and the climbers' nest's.
constexpr int kMouthTrap = 0, kWindSack = 1, kQuakePod = 2, kClonePod = 6, kClimberNest = 2;
// A lone tuft of fronds (not linked to another), and the back-wall pod.
constexpr int kFronds = 0, kPod = 0;
constexpr int kBoxedColumn = 13;
// The fronds' column; the pods stand one to five columns to their right.
constexpr int kFrondsColumn = 106;
constexpr const char* kBoxedTag = "boxed xenomorph";
}  // namespace

LevelDrawing TheAlienStretch() {
    LevelDrawing level{"48_the_alien_stretch.bytes",
                       "The alien stretch",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "............................................................................................................................",
                           "############################################################################################################################",
                           "###################################################.........################################################################",
                           "###################################################.........################################################################",
                           "#......#####.........######..............SSS...............................................................................#",
                           "#........................................SSS...............................................................................#",
                           "#........................................SSS...............................................................................#",
                           "#........................................SSS...............................................................................#",
                           "#.XX.......M..M.........O..O......AAA....JJJ..................P.............LLL.........................................E..#",
                           "##########################AAAAAAALLLLLLLAAAAAAAAAAAAAAAAA##################LLLLL############################################",
                           "##########################AAAAAAALLLLLLLAAAAAAAAAAAAAAAAA##################LLLLL############################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    level.extras = {
        // The xenomorph with the box, between the two soldiers.
        {kBoxedColumn, 3, DoodadType::Mook, kBoxedXenomorph},
        // Two huggers under the first low ceiling, a climber under the second.
        {8, 6, DoodadType::Alien, kHugger},
        {10, 6, DoodadType::Alien, kHugger},
        {23, 6, DoodadType::Alien, kClimber},
        // The melter asleep on the mound, a xenomorph on the earth beyond it.
        {34, 4, DoodadType::Alien, kMelter},
        {38, 3, DoodadType::Alien, kXenomorph},
        // Past the tube: the brute, and a mosquito over it, under a roof
        // raised for its dive.
        {50, 3, DoodadType::Alien, kBrute},
        {56, 5, DoodadType::Alien, kMosquito},
        // A mouth in the floor past them, and a clone pod hanging four rows
        // under the roof before the far end.
        {58, 3, DoodadType::TrapAlien, kMouthTrap},
        {64, 4, DoodadType::Vehicle, kClonePod},
        // The traps' end: the wind sack on the floor before the flesh mound
        // (columns 76 to 78), the earthquake pod under the roof beyond it,
        // and the nest on the floor further on.
        {70, 3, DoodadType::TrapAlien, kWindSack},
        {86, 3, DoodadType::TrapAlien, kQuakePod},
        {100, 3, DoodadType::AlienSpawner, kClimberNest},
        // Webs and slime in the corners of the roof and the floor, a tendril
        // hanging from the roof over the melter's mound.
        {1, 7, DoodadType::AlienTerrainDecoration, kWeb},
        {1, 3, DoodadType::AlienTerrainDecoration, kSlime},
        {6, 7, DoodadType::AlienTerrainDecoration, kFramedWeb},
        {20, 7, DoodadType::AlienTerrainDecoration, kSlime},
        {35, 7, DoodadType::AlienTerrainDecoration, kTendril},
        {27, 7, DoodadType::AlienTerrainDecoration, kFramedWeb},
        {122, 7, DoodadType::AlienTerrainDecoration, kWeb},
    };
    // The fronds, and the pods their wave reaches in turn (the last, five
    // columns out, lies beyond it).
    level.extras.push_back({kFrondsColumn, 3, DoodadType::AlienFronds, kFronds});
    for (int d = 1; d <= 5; ++d)
        level.extras.push_back({kFrondsColumn + d, 3, DoodadType::AlienBackgroundDecoration, kPod});
    level.triggers = [](MapData& record) {
        // About one alien earth cell in six glows and bursts in acid.
        record.alienExplosiveBlockSpawnProbability = 9.0f;
        for (const auto& doodad : record.DoodadList())
            if (doodad->type == DoodadType::Mook && doodad->variation == kBoxedXenomorph)
                doodad->tag = kBoxedTag;
        // A hero coming up to the guards makes the box fall off.
        auto near = Trigger("the brain box falls", TriggerType::Area, 6, 3, 9, 7);
        auto drop = std::make_shared<CharacterActionInfo>();
        drop->characterTag = std::string(kBoxedTag);
        CharacterCommand command;
        command.type = CharacterCommandType::DropBrainBox;
        drop->commands.push_back(command);
        near->actions->push_back(drop);
        record.TriggerList().push_back(near);

        // Past the pods, two xenomorphs come in from beyond the left edge of
        // the view at the first hero to reach columns 112 to 114, behind him.
        auto attack = Trigger("the xenomorphs come", TriggerType::Area, 112, 3, 114, 7);
        auto xenomorphs = std::make_shared<AlienSpawnActionInfo>();
        xenomorphs->targetPoint = GridPoint::New(110, 3);
        xenomorphs->faceHuggers = false;
        xenomorphs->xenomorphs = true;
        xenomorphs->spawnRate = 2.0f;
        xenomorphs->spawnCount = 2;
        xenomorphs->direction = DirectionEnum::Right;
        xenomorphs->spawnOffScreen = true;
        attack->actions->push_back(xenomorphs);
        record.TriggerList().push_back(attack);
    };
    return level;
}

}  // namespace levelgen
