#include "terrain/block.hpp"

void Block::Rotate(int) {}
bool Block::Push(float) {
    return false;
}

KAVOX_REGISTER(Block) {}
