#pragma once
// A land mine planted inside a ground block by a mine-field sign. A unit that
// walks over the block clicks it and it goes off a moment later; a block broken
// under it sets it off at once. Its smoke and shader explosions come from its
// sign's seed, so they look the same on every peer.

#include "units/kavox_object.hpp"

class Block;

class Mine : public KavoxObject {
    KAVOX_COMPONENT(Mine, KavoxObject)

  public:
    bool exploded = false;
    bool detonated = false;
    bool detonating = false;
    std::string detonateClip = "mine_click";
    float soundVolume = 0.5f;
    float range = 20.0f;
    // The seed of the explosion's layout; set by the planting sign.
    int randomSeed = -1;
    float detonationTime = 0.3f;

    void Start() override;
    void Update() override;
    // Every peer: starts the fuse once (a second call does nothing); `immediate`
    // (a block broken under the mine, on the peer where it broke) skips it. A
    // call from another peer always burns the fuse.
    void Detonate(bool immediate);
    // The same on this peer alone, as this peer decided it.
    void DetonateHere(bool immediate);
    // Goes off once, the units it throws counted for `playerNum`.
    void Explode(int playerNum);
    virtual void PlayDetonateSound();

    // The mine planted in a block, if any (one per block; a mine whose object
    // is gone is none).
    static Mine* InBlock(const Block* block);
    // Whether this peer has a mine planted in any block (whose object is not
    // gone): with none, no block holds one.
    static bool AnyPlanted();
    static void PlantIn(Block& block, Mine& mine);
};
