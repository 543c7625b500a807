#pragma once
// The collision world's cells: for each cell of the broad phase, the list of
// the colliders (by their index) listed in it.
//
// A level has a cell for nearly every block, so a cell costs little: cells come
// in chunks of 8 x 8 that hold the head of each cell's list (4 bytes a cell),
// made the first time a collider is listed in them, and the lists are chained
// nodes of 8 bytes in one pool. A cell's list keeps the order of a vector that
// adds at its end and fills a removed place with its last item, so what a query
// visits first does not depend on how the lists are stored.
//
// Each cell also keeps the layers of what was listed in it since it was last
// empty (a bit for each of the 32 layers, given when an item is added): a query
// on other layers passes the cell by without walking its list. The bits may
// name layers that left the cell, never miss one that is in it.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class CellGrid {
  public:
    static constexpr std::uint32_t kNone = ~0u;

    // Lists the item in the cell, on the layers of `layers` (bits).
    void Add(int cx, int cy, std::uint32_t item, std::uint32_t layers = ~0u);
    // Does nothing when the item is not listed in the cell.
    void Remove(int cx, int cy, std::uint32_t item);
    // Adds layers to a cell's (an item listed there changed its layer).
    void AddLayers(int cx, int cy, std::uint32_t layers);
    // Every cell's list emptied at once, as if each item had been removed: the
    // cells made so far stay.
    void Empty();
    void Clear();

    // Calls f(item) for the cell's items in order; f returns false to stop, and
    // then so does ForEach. A cell that holds nothing on `layers` is passed by
    // (one whose items are all on no layer, always).
    template <class F>
    bool ForEach(int cx, int cy, F&& f, std::uint32_t layers = ~0u) {
        const std::uint32_t* head = Find(cx, cy);
        if (!head || (head[kLayersOffset] & layers) == 0) return true;
        for (std::uint32_t n = *head; n != kNone; n = nodes_[n].next)
            if (!f(nodes_[n].item)) return false;
        return true;
    }

  private:
    static constexpr int kChunkBits = 3;
    static constexpr int kChunkSide = 1 << kChunkBits;
    struct Node {
        std::uint32_t item;
        std::uint32_t next;
    };
    static constexpr int kCells = kChunkSide * kChunkSide;
    // A chunk's heads, then its cells' layers: a cell's layers lie kLayersOffset
    // past its head.
    static constexpr std::size_t kLayersOffset = kCells;
    using Chunk = std::array<std::uint32_t, 2 * kCells>;

    // The head of the cell's list, or null when its chunk was never made and
    // `make` is false.
    std::uint32_t* Head(int cx, int cy, bool make);
    // Head without making, the chunk last looked up read in place: a query
    // walks neighbouring cells, most of them in one chunk.
    const std::uint32_t* Find(int cx, int cy) {
        if (ChunkKey(cx, cy) != lastKey_ || lastChunk_ == kNone) return Head(cx, cy, false);
        return &chunks_[lastChunk_][static_cast<std::size_t>(Local(cx, cy))];
    }
    static std::uint64_t ChunkKey(int cx, int cy) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx >> kChunkBits)) << 32) |
               static_cast<std::uint32_t>(cy >> kChunkBits);
    }
    static int Local(int cx, int cy) {
        return ((cx & (kChunkSide - 1)) << kChunkBits) | (cy & (kChunkSide - 1));
    }
    std::uint32_t NewNode(std::uint32_t item);

    std::vector<Node> nodes_;
    std::uint32_t freeNodes_ = kNone;  // chained through `next`
    std::vector<Chunk> chunks_;
    std::unordered_map<std::uint64_t, std::uint32_t> chunkAt_;
    // The chunk last looked up: queries walk neighbouring cells.
    std::uint64_t lastKey_ = ~0ull;
    std::uint32_t lastChunk_ = kNone;
};

}  // namespace engine
