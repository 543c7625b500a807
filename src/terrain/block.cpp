/*
 * Gives the plain block its default behaviour: the load steps mostly store what they are given and
 * raise a flag, while turning and pushing do nothing, for other blocks to override.
 */
#include "terrain/block.hpp"

#include "net/registry.hpp"
#include "net/rpc_security.hpp"

void Block::Rotate(int) {}
bool Block::Push(float) {
    return false;
}

void Block::OnSpawned() {
    spawned = true;
}

void Block::SetupBlock(int row_, int collumn_, Block* above_, Block* below_) {
    row = row_;
    collumn = collumn_;
    above = above_;
    below = below_;
    isSetup = true;
}

void Block::RegisterBlockOnNetwork() {
    Registry::RegisterDeterminsiticGameObject(gameObject());
    registeredOnNetwork = true;
}

void Block::FirstFrame() {
    firstFrameDone = true;
}

void Block::SecondFrame() {
    secondFrameDone = true;
}

void Block::ResetBlock() {
    destroyed = false;
    // NotBroken needs both a cleared destroyed flag and health above 0. A block left at 3 keeps 3;
    // one at 0 or -2 comes back with 1.
    health = health > 0 ? health : 1;
}

void Block::UseLargePieces(int firstCollumn, int firstRow, int collumns, int rows, int randomOffset,
                           bool windowPieces, bool muralPieces) {
    (void)randomOffset;
    (void)muralPieces;
    largeFirstCollumn = firstCollumn;
    largeFirstRow = firstRow;
    largeCollumns = collumns;
    largeRows = rows;
    // Only the window flag turns large pieces on.
    usesLargePieces = windowPieces;
}

KAVOX_REGISTER(Block) {
    // Any player may roll a block; the map controller records who won the push.
    AllowedRPC(t, "RollOverRPC", &Block::RollOverRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(CrateBlock) {}
