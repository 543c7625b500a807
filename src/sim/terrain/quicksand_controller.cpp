/*
 * Holds a grid of quicksand blocks for the running engine and answers lookups by column and row.
 * Setup comes first: it fixes the bounds that entries, removals and lookups are checked against,
 * and before it the size is 0 by 0, so a block is refused. The first accepted AddQuicksand sets
 * the level's flag and sizes the grid together, so a set flag means the cells exist.
 */
#include "terrain/quicksand_controller.hpp"

#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "terrain/sand_blocks.hpp"

namespace {

struct Register {
    int width = 0, height = 0;
    bool _levelHasQuicksand = false;
    // Row-major: the registered block of each cell, or none. Made with the
    // level's first quicksand (most levels have none and keep no cells).
    std::vector<engine::Ref<QuicksandBlock>> quicksands;
};

Register& QuicksandState() {
    static engine::EngineLocal<Register> state;
    return state.get();
}

// The column needs its own test, as a bad one would still index a real cell: with width 10, column
// 10 of row 2 gives index 30, which is column 0 of row 3.
bool Inside(const Register& r, int c, int row) {
    return c >= 0 && row >= 0 && c < r.width && row < r.height;
}

}  // namespace

void QuicksandController::Setup(int Width, int Height) {
    Register& r = QuicksandState();
    r.width = Width > 0 ? Width : 0;
    r.height = Height > 0 ? Height : 0;
    r._levelHasQuicksand = false;
    // Leaves the vector empty, which AddQuicksand takes as the sign to size it for the new width
    // and height.
    std::vector<engine::Ref<QuicksandBlock>>().swap(r.quicksands);
}

bool QuicksandController::AddQuicksand(QuicksandBlock* quicksand) {
    if (!quicksand) return false;
    Register& r = QuicksandState();
    if (!Inside(r, quicksand->collumn, quicksand->row)) {
        engine::Console::LogWarning("Quicksand at " + std::to_string(quicksand->collumn) + ", " +
                                    std::to_string(quicksand->row) +
                                    " lies outside the level and is not registered.");
        return false;
    }
    r._levelHasQuicksand = true;
    if (r.quicksands.empty())
        r.quicksands.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    r.quicksands[static_cast<std::size_t>(quicksand->row * r.width + quicksand->collumn)] =
        quicksand;
    return true;
}

void QuicksandController::RemoveQuicksand(QuicksandBlock* quicksand) {
    if (!quicksand) return;
    Register& r = QuicksandState();
    if (!Inside(r, quicksand->collumn, quicksand->row) || r.quicksands.empty()) return;
    auto& cell =
        r.quicksands[static_cast<std::size_t>(quicksand->row * r.width + quicksand->collumn)];
    // A block that has since been replaced in its cell must not wipe its successor's entry.
    if (cell.get() == quicksand) cell = nullptr;
}

bool QuicksandController::PositionHasQuicksand(int collumn, int row) {
    const Register& r = QuicksandState();
    // The flag test also guards the index below, as the vector has no cells until quicksand is
    // entered.
    if (collumn < 0 || row < 0 || !r._levelHasQuicksand) return false;
    if (collumn >= r.width || row >= r.height) return false;
    return r.quicksands[static_cast<std::size_t>(row * r.width + collumn)].get() != nullptr;
}

bool QuicksandController::LevelHasQuicksand() {
    return QuicksandState()._levelHasQuicksand;
}
int QuicksandController::width() {
    return QuicksandState().width;
}
int QuicksandController::height() {
    return QuicksandState().height;
}
