/*
 * Stores which items lie in which cell of a sparse grid, together with the layers they are on.
 * Cells are grouped into chunks made on first use, found through a table over a box of chunks or,
 * outside it, through a hash map. A cell's head is empty, one item packed with its layers, or the
 * index of a list whose first node holds the layers and whose later nodes hold the items. Each
 * chunk counts its items by layer so that searches can pass over it. A change to a head has to be
 * followed by Mirror, and a change of layers by Count, or the copies kept for fast lookup go
 * stale.
 */
#include "engine/physics/cell_grid.hpp"

#include <algorithm>
#include <bit>

namespace engine {

// The map knows every chunk, those in the table included, so its answer holds wherever the chunk
// lies.
std::uint32_t CellGrid::HashedChunkAt(int kx, int ky) const {
    auto it = chunkAt_.find(ChunkKey(kx, ky));
    return it == chunkAt_.end() ? kNone : it->second;
}

void CellGrid::GrowTable(int kx, int ky) {
    // The box of the chunks and the new one, grown by half again towards where
    // it grew (a level's chunks come a row or a column at a time), at least by
    // two chunks.
    std::int64_t x0 = kx, y0 = ky, x1 = kx, y1 = ky;
    if (tableW_ > 0) {
        const std::int64_t ox0 = tableX_, oy0 = tableY_;
        const std::int64_t ox1 = ox0 + tableW_ - 1, oy1 = oy0 + tableH_ - 1;
        // A table over columns 0 to 7 that gets column 8 grows by 4 more, to 0 to 12; the rows
        // stay as they are. Growing in steps saves copying the table for each new column. The sums
        // are 64-bit because chunks may lie very far apart.
        const std::int64_t growX = std::max<std::int64_t>(2, tableW_ / 2);
        const std::int64_t growY = std::max<std::int64_t>(2, tableH_ / 2);
        x0 = kx < ox0 ? kx - growX : ox0;
        x1 = kx > ox1 ? kx + growX : ox1;
        y0 = ky < oy0 ? ky - growY : oy0;
        y1 = ky > oy1 ? ky + growY : oy1;
    }
    // Chunk coordinates lie within an int shifted right by kChunkBits.
    constexpr std::int64_t lo = std::int64_t{INT32_MIN} >> kChunkBits;
    constexpr std::int64_t hi = std::int64_t{INT32_MAX} >> kChunkBits;
    x0 = std::max(x0, lo), y0 = std::max(y0, lo), x1 = std::min(x1, hi), y1 = std::min(y1, hi);
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w * h > static_cast<std::int64_t>(kTableSlots)) {
        // Too far apart: the table keeps what it covers, the rest is hashed.
        tableHoldsAll_ = false;
        MakeFlat();
        return;
    }
    std::vector<std::uint32_t> table(static_cast<std::size_t>(w * h), kNone);
    std::vector<std::uint32_t> layers(static_cast<std::size_t>(w * h), 0u);
    for (std::uint32_t y = 0; y < tableH_; ++y)
        for (std::uint32_t x = 0; x < tableW_; ++x) {
            // The old box lies within the new one, so each old slot has a place: with the left
            // edge moved from 0 to -4, old column 0 becomes column 4.
            const auto to = static_cast<std::size_t>((tableY_ + std::int64_t{y} - y0) * w +
                                                     (tableX_ + std::int64_t{x} - x0));
            const std::size_t from = static_cast<std::size_t>(y) * tableW_ + x;
            table[to] = table_[from];
            layers[to] = tableLayers_[from];
        }
    table_ = std::move(table);
    tableLayers_ = std::move(layers);
    tableX_ = static_cast<int>(x0), tableY_ = static_cast<int>(y0);
    tableW_ = static_cast<std::uint32_t>(w), tableH_ = static_cast<std::uint32_t>(h);
    // Sizes the flat copy from the table's fields, so these have to be set first.
    MakeFlat();
}

// Builds one head per cell over the table's whole box, or gives the copy up when chunks lie
// outside the table or the box has too many cells.
void CellGrid::MakeFlat() {
    const std::uint64_t w = std::uint64_t{tableW_} * kChunkSide;
    const std::uint64_t h = std::uint64_t{tableH_} * kChunkSide;
    if (!tableHoldsAll_ || w * h > kFlatCells) {
        // Swapping with an empty vector gives the memory back, which clear() would not.
        std::vector<std::uint32_t>().swap(flat_);
        flatX_ = flatY_ = 0;
        flatW_ = flatH_ = 0;
        return;
    }
    flat_.assign(static_cast<std::size_t>(w * h), kNone);
    flatX_ = tableX_ * kChunkSide, flatY_ = tableY_ * kChunkSide;
    flatW_ = static_cast<std::uint32_t>(w), flatH_ = static_cast<std::uint32_t>(h);
    // Chunk c's region is regions_[c] (a chunk made just now is not yet in the
    // table, and all its heads are empty).
    for (std::size_t c = 0; c < regions_.size(); ++c) {
        const Region& region = regions_[c];
        for (int lx = 0; lx < kChunkSide; ++lx)
            for (int ly = 0; ly < kChunkSide; ++ly) {
                const int cx = region.kx * kChunkSide + lx, cy = region.ky * kChunkSide + ly;
                Mirror(cx, cy, chunks_[c][static_cast<std::size_t>(Local(cx, cy))]);
            }
    }
}

// One index serves chunks_, regions_, the map and the table. Chunks are not removed one at a time,
// so an index stays good until Clear.
std::uint32_t CellGrid::MakeChunk(int kx, int ky) {
    const auto c = static_cast<std::uint32_t>(chunks_.size());
    chunkAt_.emplace(ChunkKey(kx, ky), c);
    chunks_.emplace_back().fill(kNone);
    Region& region = regions_.emplace_back();
    region.kx = kx, region.ky = ky;
    auto place = [&](std::uint32_t& ux, std::uint32_t& uy) {
        // Unsigned subtraction makes one comparison test both sides: chunk -1 against a table
        // starting at 0 wraps to 4294967295 and fails.
        ux = static_cast<std::uint32_t>(kx) - static_cast<std::uint32_t>(tableX_);
        uy = static_cast<std::uint32_t>(ky) - static_cast<std::uint32_t>(tableY_);
        return ux < tableW_ && uy < tableH_;
    };
    std::uint32_t ux = 0, uy = 0;
    if (!place(ux, uy) && tableHoldsAll_) GrowTable(kx, ky);
    // Placed anew, since growth may have moved the table's origin. A chunk that still does not fit
    // is reached through the map.
    if (place(ux, uy)) table_[static_cast<std::size_t>(uy) * tableW_ + ux] = c;
    return c;
}

std::uint32_t* CellGrid::Head(int cx, int cy, bool make) {
    // The shift rounds down for negative cells too, so cell -1 belongs to chunk -1 and not to
    // chunk 0.
    const int kx = cx >> kChunkBits, ky = cy >> kChunkBits;
    std::uint32_t c = ChunkAt(kx, ky);
    if (c == kNone) {
        if (!make) return nullptr;
        c = MakeChunk(kx, ky);
    }
    return &chunks_[c][static_cast<std::size_t>(Local(cx, cy))];
}

void CellGrid::Count(std::uint32_t chunk, std::uint32_t layers, int delta) {
    Region& region = regions_[chunk];
    // Visits the set bits from the lowest up: layers 0b101 touch counters 0 and 2.
    for (std::uint32_t bits = layers; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        std::uint32_t& count = region.counts[static_cast<std::size_t>(layer)];
        // A delta of -1 becomes the largest unsigned value, and adding it wraps round to one less.
        count += static_cast<std::uint32_t>(delta);
        const std::uint32_t bit = 1u << layer;
        region.layers = count > 0 ? region.layers | bit : region.layers & ~bit;
    }
    const std::uint32_t ux =
        static_cast<std::uint32_t>(region.kx) - static_cast<std::uint32_t>(tableX_);
    const std::uint32_t uy =
        static_cast<std::uint32_t>(region.ky) - static_cast<std::uint32_t>(tableY_);
    // The table holds its own copy of the chunk's layers, kept equal here; a chunk outside has
    // just the one in its region.
    if (ux < tableW_ && uy < tableH_)
        tableLayers_[static_cast<std::size_t>(uy) * tableW_ + ux] = region.layers;
}

// The bounds are inclusive. True means that some chunk in the box has an item on one of the
// layers, not that the cells of interest do.
bool CellGrid::MayHoldHashed(int kx0, int ky0, int kx1, int ky1, std::uint32_t layers) const {
    for (int kx = kx0; kx <= kx1; ++kx)
        for (int ky = ky0; ky <= ky1; ++ky) {
            const std::uint32_t c = ChunkAt(kx, ky);
            if (c != kNone && (regions_[c].layers & layers) != 0) return true;
        }
    return false;
}

std::uint32_t CellGrid::NewNode(std::uint32_t item) {
    std::uint32_t n;
    // Freed nodes are used first. Otherwise the pool grows, and pointers into it from before the
    // call may be left dangling.
    if (freeNodes_ != kNone) {
        n = freeNodes_;
        freeNodes_ = nodes_[n].next;
    } else {
        n = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    nodes_[n] = {item, kNone};
    return n;
}

// Does not look for duplicates: an item added twice to a cell is there twice, is counted twice and
// needs two removals.
void CellGrid::Add(int cx, int cy, std::uint32_t item, std::uint32_t layers) {
    std::uint32_t* head = Head(cx, cy, true);
    // Head has made the chunk if needed, so ChunkAt finds it.
    Count(ChunkAt(cx >> kChunkBits, cy >> kChunkBits), layers, 1);
    if (*head == kNone && CanStandAlone(item)) {
        *head = AloneHead(item, layers);
        Mirror(cx, cy, *head);
        return;
    }
    // A list: its layers' node first. (A new node may move the pool, and with
    // it nothing but the nodes: the head stays where it is.)
    if (*head == kNone) {
        *head = NewNode(0u);
    } else if (IsAlone(*head)) {
        // A second item: the first takes a node of its own ahead of it.
        const std::uint32_t was = *head;
        const std::uint32_t list = NewNode(LayersOfCode(CodeIn(was)));
        const std::uint32_t first = NewNode(was & kItemMask);
        nodes_[list].next = first;
        *head = list;
    }
    const std::uint32_t list = *head;
    nodes_[list].item |= layers;
    const std::uint32_t n = NewNode(item);
    // Taken after NewNode, which may have moved the pool. The walk goes to the end, so items stay
    // in the order they were added.
    std::uint32_t* link = &nodes_[list].next;
    while (*link != kNone) link = &nodes_[*link].next;
    *link = n;
    Mirror(cx, cy, list);
}

// The cell's own layers only widen, since another item may still be on the old ones: going from
// 0b01 to 0b10 leaves the cell at 0b11. The chunk's counts do follow the change exactly.
void CellGrid::ChangeLayers(int cx, int cy, std::uint32_t from, std::uint32_t to) {
    const std::uint32_t c = ChunkAt(cx >> kChunkBits, cy >> kChunkBits);
    if (c == kNone) return;
    std::uint32_t& head = chunks_[c][static_cast<std::size_t>(Local(cx, cy))];
    if (IsAlone(head))
        head = AloneHead(head & kItemMask, LayersOfCode(CodeIn(head)) | to);
    else if (head != kNone)
        nodes_[head].item |= to;
    Mirror(cx, cy, head);
    Count(c, from, -1);
    Count(c, to, 1);
}

// Overwrites the node's link to the next one, so the caller has to read that beforehand.
void CellGrid::FreeNode(std::uint32_t n) {
    nodes_[n].next = freeNodes_;
    freeNodes_ = n;
}

// `layers` has to be what the item was last counted with, or the chunk's counts drift. An item
// that is not in the cell changes nothing.
void CellGrid::Remove(int cx, int cy, std::uint32_t item, std::uint32_t layers) {
    std::uint32_t* head = Head(cx, cy, false);
    if (!head || *head == kNone) return;
    if (IsAlone(*head)) {
        if ((*head & kItemMask) != item) return;
        *head = kNone;  // empty: on no layer
        Mirror(cx, cy, kNone);
        Count(ChunkAt(cx >> kChunkBits, cy >> kChunkBits), layers, -1);
        return;
    }
    // As a vector would: the last item takes the removed one's place.
    const std::uint32_t list = *head;
    std::uint32_t found = kNone;
    // One pass finds the first match and the link to the last node. Removing B from A, B, C, D
    // leaves A, D, C.
    std::uint32_t* lastLink = &nodes_[list].next;
    for (std::uint32_t* link = lastLink; *link != kNone; link = &nodes_[*link].next) {
        if (found == kNone && nodes_[*link].item == item) found = *link;
        lastLink = link;
    }
    if (found == kNone) return;
    const std::uint32_t last = *lastLink;
    // Copied before the last node is freed; if the match is itself the last, this changes nothing.
    nodes_[found].item = nodes_[last].item;
    *lastLink = kNone;
    FreeNode(last);
    if (const std::uint32_t first = nodes_[list].next; first == kNone) {
        *head = kNone;  // empty: on no layer
        FreeNode(list);
    } else if (nodes_[first].next == kNone && CanStandAlone(nodes_[first].item)) {
        // A list left with one item keeps it in the head again, with the
        // list's layers.
        *head = AloneHead(nodes_[first].item, nodes_[list].item);
        // Freed after the head took the item and layers out of both nodes.
        FreeNode(first);
        FreeNode(list);
    }
    Mirror(cx, cy, *head);
    Count(ChunkAt(cx >> kChunkBits, cy >> kChunkBits), layers, -1);
}

// Empties the cells but keeps chunks, map and table, so filling the same area again makes no new
// chunks. The free list is reset because its indices point into the cleared pool.
void CellGrid::Empty() {
    nodes_.clear();
    freeNodes_ = kNone;
    for (Chunk& chunk : chunks_) chunk.fill(kNone);
    for (Region& region : regions_) region.layers = 0, region.counts = {};
    std::fill(tableLayers_.begin(), tableLayers_.end(), 0u);
    std::fill(flat_.begin(), flat_.end(), kNone);
}

void CellGrid::Clear() {
    nodes_.clear();
    freeNodes_ = kNone;
    chunks_.clear();
    regions_.clear();
    chunkAt_.clear();
    table_.clear();
    tableLayers_.clear();
    tableX_ = tableY_ = 0;
    tableW_ = tableH_ = 0;
    // With no chunks left the table covers them all again, so growth and the flat copy are
    // possible once more.
    tableHoldsAll_ = true;
    MakeFlat();
}

}  // namespace engine
