#pragma once
// The collision world's cells: for each cell of the broad phase, the list of
// the colliders (by their index) listed in it.
//
// A level has a cell for nearly every block, so a cell costs little: cells come
// in chunks of 8 x 8 that hold the head of each cell's list (4 bytes a cell),
// made the first time a collider is listed in them. A cell that lists one item
// (a level's blocks, each alone in its cell) keeps it in its head; longer lists
// are chained nodes of 8 bytes in one pool. A cell's list keeps the order of a vector that
// adds at its end and fills a removed place with its last item, so what a query
// visits first does not depend on how the lists are stored.
//
// Each cell also keeps the layers of what was listed in it since it was last
// empty (given when an item is added): a query on other layers passes the cell
// by without walking its list. The layers may name layers that left the cell,
// never miss one that is in it. A cell with one item keeps them in its head
// beside the item, as none, one layer or any (so an item stands alone only when
// its number is below 2^25); a longer list keeps a bit for each of the 32
// layers in a node ahead of its items.
//
// Each chunk, a region of 8 x 8 cells, counts its listings on each layer, kept
// right as items are listed, taken out and change layer, so the layers it holds
// are exact: a query whose cells lie in regions holding none of its layers can
// answer at once. The layers each region holds are also kept in a table laid
// out like the chunks' table below, so that looking at a box's regions reads
// one word a region, in rows.
//
// Finding a chunk: a table over the box of the chunks made so far gives each
// one's place (or none) with no hash look-up; only when that box would grow
// past kTableSlots are the chunks outside the table found in a hash map.
//
// Reading a cell with no look-up at all: while the table's box is at most
// kFlatCells cells and holds every chunk, the heads of all its cells are also
// kept in one flat array, row after row (Flat), written whenever a head is, so
// that a walk over cells reads each one's head at its place.

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class CellGrid {
  public:
    static constexpr std::uint32_t kNone = ~0u;
    // Regions a look at a box's regions (MayHold) takes in before it gives up
    // and answers that they may hold anything.
    static constexpr int kMaxRegionsLooked = 16;
    static constexpr std::size_t kTableSlots = std::size_t{1} << 17;
    static constexpr std::size_t kFlatCells = std::size_t{1} << 21;

    // The flat heads: the cell (x0 + i, y0 + j) has its head at heads[j * w +
    // i]; w is 0 while there are none.
    struct Flat {
        const std::uint32_t* heads = nullptr;
        int x0 = 0, y0 = 0;
        std::uint32_t w = 0, h = 0;
        // The place of the cell's head, or kNone outside.
        std::uint32_t PlaceOf(int cx, int cy) const {
            const std::uint32_t ux =
                static_cast<std::uint32_t>(cx) - static_cast<std::uint32_t>(x0);
            const std::uint32_t uy =
                static_cast<std::uint32_t>(cy) - static_cast<std::uint32_t>(y0);
            return ux < w && uy < h ? uy * w + ux : kNone;
        }
    };
    Flat flat() const { return {flat_.data(), flatX_, flatY_, flatW_, flatH_}; }

    // Lists the item in the cell, on the layers of `layers` (bits).
    void Add(int cx, int cy, std::uint32_t item, std::uint32_t layers = ~0u);
    // Does nothing when the item is not listed in the cell. `layers` are those
    // it was counted on: those given when it was added, as changed since.
    void Remove(int cx, int cy, std::uint32_t item, std::uint32_t layers);
    // An item listed in the cell moved from the layers `from` to `to`.
    void ChangeLayers(int cx, int cy, std::uint32_t from, std::uint32_t to);
    // Every cell's list emptied at once, as if each item had been removed: the
    // cells made so far stay.
    void Empty();
    void Clear();

    // Whether the regions over the cells cx0..cx1, cy0..cy1 hold any listing
    // on `layers`; also true when they are more than kMaxRegionsLooked.
    bool MayHold(int cx0, int cy0, int cx1, int cy1, std::uint32_t layers) const {
        const int kx0 = cx0 >> kChunkBits, kx1 = cx1 >> kChunkBits;
        const int ky0 = cy0 >> kChunkBits, ky1 = cy1 >> kChunkBits;
        if (kx1 < kx0 || ky1 < ky0) return false;
        if ((static_cast<std::int64_t>(kx1) - kx0 + 1) *
                (static_cast<std::int64_t>(ky1) - ky0 + 1) >
            kMaxRegionsLooked)
            return true;
        if (!tableHoldsAll_) [[unlikely]]
            return MayHoldHashed(kx0, ky0, kx1, ky1, layers);
        // Every chunk lies in the table: the regions outside it hold nothing.
        const std::int64_t x0 = std::max<std::int64_t>(kx0, tableX_),
                           x1 = std::min<std::int64_t>(kx1, std::int64_t{tableX_} + tableW_ - 1);
        const std::int64_t y0 = std::max<std::int64_t>(ky0, tableY_),
                           y1 = std::min<std::int64_t>(ky1, std::int64_t{tableY_} + tableH_ - 1);
        for (std::int64_t y = y0; y <= y1; ++y) {
            const std::uint32_t* row = tableLayers_.data() + (y - tableY_) * tableW_ - tableX_;
            for (std::int64_t x = x0; x <= x1; ++x)
                if ((row[x] & layers) != 0) return true;
        }
        return false;
    }

    // Calls f(item) for the cell's items in order; f returns false to stop, and
    // then so does ForEach. A cell that holds nothing on `layers` is passed by
    // (one whose items are all on no layer, always).
    template <class F>
    bool ForEach(int cx, int cy, F&& f, std::uint32_t layers = ~0u) const {
        const std::uint32_t* head = Find(cx, cy);
        if (!head) return true;
        return ForEachOfHead(*head, f, layers);
    }
    // The same for the cell whose head is `h` (one read from the flat heads).
    template <class F>
    bool ForEachOfHead(std::uint32_t h, F&& f, std::uint32_t layers = ~0u) const {
        if (h & kAlone) {  // one item, or none: an empty head reads as on no layer
            if (!OnLayers(CodeIn(h), layers)) return true;
            return static_cast<bool>(f(h & kItemMask));
        }
        const Node& list = nodes_[h];
        if ((list.item & layers) == 0) return true;
        for (std::uint32_t n = list.next; n != kNone; n = nodes_[n].next)
            if (!f(nodes_[n].item)) return false;
        return true;
    }

  private:
    // A head with this bit (and not kNone) is the cell's one item itself, with
    // the code of its layers above it; any other head is the node of a list's
    // layers (a bit for each), whose `next` is its first item.
    static constexpr std::uint32_t kAlone = 1u << 31;
    static constexpr int kItemBits = 25;
    static constexpr std::uint32_t kItemMask = (1u << kItemBits) - 1u;
    static bool IsAlone(std::uint32_t head) { return head != kNone && (head & kAlone) != 0; }
    // Whether an item can stand alone in a head (the numbers below 2^25).
    static bool CanStandAlone(std::uint32_t item) { return item <= kItemMask; }
    // The layers of a lone item as a code: 0 for none, 1 to 32 for one layer
    // (its number plus one), kAnyLayer for more than one.
    static constexpr std::uint32_t kAnyLayer = 33;
    static std::uint32_t CodeOf(std::uint32_t layers) {
        if (layers == 0) return 0;
        if ((layers & (layers - 1)) != 0) return kAnyLayer;
        std::uint32_t n = 0;
        while (!((layers >> n) & 1u)) ++n;
        return n + 1;
    }
    static std::uint32_t LayersOfCode(std::uint32_t code) {
        return code == 0 || code > kAnyLayer ? 0u : code == kAnyLayer ? ~0u : 1u << (code - 1);
    }
    // The code of a head with kAlone; an empty head's (kNone) is 63, on no layer.
    static std::uint32_t CodeIn(std::uint32_t head) { return (head >> kItemBits) & 63u; }
    // Whether a lone item's code names one of `layers`, without a branch: bit
    // n + 1 of the word below is layer n, bit 33 any layer at all.
    static bool OnLayers(std::uint32_t code, std::uint32_t layers) {
        const std::uint64_t bits = (std::uint64_t{layers} | std::uint64_t{layers != 0} << 32) << 1;
        return ((bits >> code) & 1u) != 0;
    }
    static std::uint32_t AloneHead(std::uint32_t item, std::uint32_t layers) {
        return kAlone | CodeOf(layers) << kItemBits | item;
    }
    static constexpr int kChunkBits = 3;
    static constexpr int kChunkSide = 1 << kChunkBits;
    struct Node {
        std::uint32_t item;
        std::uint32_t next;
    };
    static constexpr int kCells = kChunkSide * kChunkSide;
    // A chunk's heads.
    using Chunk = std::array<std::uint32_t, kCells>;
    // A chunk's listings on each layer, and the layers it holds.
    struct Region {
        std::uint32_t layers = 0;
        std::array<std::uint32_t, 32> counts{};
        int kx = 0, ky = 0;  // where its chunk lies
    };

    // The place of the chunk at chunk coordinates (kx, ky), or kNone.
    std::uint32_t ChunkAt(int kx, int ky) const {
        const std::uint32_t ux =
            static_cast<std::uint32_t>(kx) - static_cast<std::uint32_t>(tableX_);
        const std::uint32_t uy =
            static_cast<std::uint32_t>(ky) - static_cast<std::uint32_t>(tableY_);
        if (ux < tableW_ && uy < tableH_)
            return table_[static_cast<std::size_t>(uy) * tableW_ + ux];
        return tableHoldsAll_ ? kNone : HashedChunkAt(kx, ky);
    }
    std::uint32_t HashedChunkAt(int kx, int ky) const;
    // MayHold over regions some of which lie outside the table.
    bool MayHoldHashed(int kx0, int ky0, int kx1, int ky1, std::uint32_t layers) const;
    std::uint32_t MakeChunk(int kx, int ky);
    // Makes the table cover the box of every chunk, or gives up on it growing.
    void GrowTable(int kx, int ky);
    // The head of the cell's list, or null when its chunk was never made and
    // `make` is false.
    std::uint32_t* Head(int cx, int cy, bool make);
    const std::uint32_t* Find(int cx, int cy) const {
        const std::uint32_t c = ChunkAt(cx >> kChunkBits, cy >> kChunkBits);
        if (c == kNone) return nullptr;
        return &chunks_[c][static_cast<std::size_t>(Local(cx, cy))];
    }
    static std::uint64_t ChunkKey(int kx, int ky) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(kx)) << 32) |
               static_cast<std::uint32_t>(ky);
    }
    static int Local(int cx, int cy) {
        return ((cx & (kChunkSide - 1)) << kChunkBits) | (cy & (kChunkSide - 1));
    }
    std::uint32_t NewNode(std::uint32_t item);
    void FreeNode(std::uint32_t n);
    void Count(std::uint32_t chunk, std::uint32_t layers, int delta);
    // Copies a cell's head to the flat heads.
    void Mirror(int cx, int cy, std::uint32_t head) {
        if (const std::uint32_t at = flat().PlaceOf(cx, cy); at != kNone) flat_[at] = head;
    }
    // Makes the flat heads over the table anew, or none when it is too large
    // or chunks lie outside it.
    void MakeFlat();

    std::vector<Node> nodes_;
    std::uint32_t freeNodes_ = kNone;  // chained through `next`
    std::vector<Chunk> chunks_;
    std::vector<Region> regions_;  // one for each chunk
    // Every chunk by its key; the table below answers first.
    std::unordered_map<std::uint64_t, std::uint32_t> chunkAt_;
    // The chunks over tableW_ x tableH_ chunks from (tableX_, tableY_), row by
    // row; tableHoldsAll_ while no chunk lies outside.
    std::vector<std::uint32_t> table_;
    // The layers of the region at each place of the table (none where no chunk
    // was made).
    std::vector<std::uint32_t> tableLayers_;
    int tableX_ = 0, tableY_ = 0;
    std::uint32_t tableW_ = 0, tableH_ = 0;
    bool tableHoldsAll_ = true;
    std::vector<std::uint32_t> flat_;
    int flatX_ = 0, flatY_ = 0;
    std::uint32_t flatW_ = 0, flatH_ = 0;
};

}  // namespace engine
