#pragma once
// The level's register of quicksand cells. Each quicksand block enters itself on
// its first frame and leaves when it actually collapses; falling blocks,
// shrapnel and particles ask it whether a cell holds quicksand. The register
// belongs to the running engine (peers in one process keep their own) and lives
// from one level's set-up to the next.

class QuicksandBlock;

class QuicksandController {
  public:
    // Called when the map lays out a level: an empty register of that size.
    static void Setup(int Width, int Height);
    // Enters the block at its cell; a cell outside the register is refused
    // (false, with a warning): it cannot be stored.
    static bool AddQuicksand(QuicksandBlock* quicksand);
    // Clears the block's cell; the level still counts as having quicksand.
    static void RemoveQuicksand(QuicksandBlock* quicksand);
    static bool PositionHasQuicksand(int collumn, int row);
    static bool LevelHasQuicksand();
    static int width();
    static int height();
};
