#pragma once
// Slime that eats into the ground. An acid or slime blast coats the open faces
// of the blocks around it (CreateSlimeCover casts a ray to each cell in its
// radius and slimes the face the ray meets); a face without slime gets a new
// cover, a face with slime gets more. A cover bubbles and ages, and when it dies
// (too old, or holding too much slime) it deals its slime to its block as drill
// damage. It decides what becomes of the ground, so it is the world's: it runs
// alike on every peer from the same blast, and its random ages come from the
// block's seeded stream; only its bubbles and sounds are looks.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "units/direction_enum.hpp"
#include "units/unit_enums.hpp"

class Block;

class SlimeGroundCover : public engine::Behaviour {
    KAVOX_COMPONENT(SlimeGroundCover, engine::Behaviour)

  public:
    SlimeGroundCover() = default;

    // The sheet row the template shows: Left or Right for the side covers.
    DirectionEnum coveringDirection = DirectionEnum::Down;
    float slimeTimer = 0.0f;
    float maxAge = 2.0f;
    // Slime held: the drill damage dealt at death.
    int damage = 0;
    BloodColor slimeColor = BloodColor::Green;
    float bubbleCounter = 0.0f;
    // The placement sounds, from the quietest start to the loudest; a cover
    // picks by how much of its first half of life is left. Fewer than four
    // play the last one they have for the louder starts; none play nothing.
    std::vector<std::string> placementSounds{"slime_cover_0", "slime_cover_1", "slime_cover_2",
                                             "slime_cover_3"};
    float soundVolume = 0.1f;
    DirectionEnum direction = DirectionEnum::None;
    engine::Ref<Block> coveringBlock;

    // A new cover on `block`'s face `direction` with `slimeAmount` slime.
    void Setup(Block& block, int slimeAmount, DirectionEnum direction);
    // More slime on the same face: renews the cover, or kills it once it holds
    // more than 15 from small additions.
    void AddSlime(int slimeAmount);
    // Bursts, damages the block by the slime it held and goes.
    void Death();
    // The index into placementSounds for the share `f` of the first half of life
    // still to live (0..3 for four clips), or -1 when there are none.
    static int PlacementSoundIndex(float f, std::size_t clips);

    void Update() override;

  private:
    bool dead_ = false;
};

struct SlimeCovers {
    // Slimes the block faces around (x, y) within `radius` that face the point;
    // with `onlyDownward` nothing above the point's row.
    static void CreateSlimeCover(int damage, float x, float y, float radius, bool onlyDownward);
    // Adds slime to the face `direction` of the block in (collumn, row) when the
    // cell is solid, the face is open and the block stands: to its cover on that
    // face, or to a new one. True when slime was added.
    static bool AddSlime(int slimeAmount, int collumn, int row, DirectionEnum direction);
    // The covers on a block, in the order they were laid.
    static std::vector<SlimeGroundCover*> On(const Block& block);
    // Where a cover on each face of the block in (collumn, row) sits.
    static engine::Vector3 SlimeCentre(int collumn, int row, DirectionEnum direction);
};
