#include "engine/physics/cell_grid.hpp"

#include <algorithm>

namespace engine {

std::uint32_t* CellGrid::Head(int cx, int cy, bool make) {
    const std::uint64_t key = ChunkKey(cx, cy);
    // No chunk looked up yet: every key, that of the chunk at (-1, -1) too, is new.
    if (key != lastKey_ || lastChunk_ == kNone) {
        auto it = chunkAt_.find(key);
        if (it == chunkAt_.end()) {
            if (!make) return nullptr;
            it = chunkAt_.emplace(key, static_cast<std::uint32_t>(chunks_.size())).first;
            Chunk& chunk = chunks_.emplace_back();
            std::fill(chunk.begin(), chunk.begin() + kCells, kNone);
            std::fill(chunk.begin() + kCells, chunk.end(), 0u);
        }
        lastKey_ = key;
        lastChunk_ = it->second;
    }
    return &chunks_[lastChunk_][static_cast<std::size_t>(Local(cx, cy))];
}

std::uint32_t CellGrid::NewNode(std::uint32_t item) {
    std::uint32_t n;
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

void CellGrid::Add(int cx, int cy, std::uint32_t item, std::uint32_t layers) {
    const std::uint32_t n = NewNode(item);
    std::uint32_t* head = Head(cx, cy, true);
    head[kLayersOffset] |= layers;
    std::uint32_t* link = head;
    while (*link != kNone) link = &nodes_[*link].next;
    *link = n;
}

void CellGrid::AddLayers(int cx, int cy, std::uint32_t layers) {
    if (std::uint32_t* head = Head(cx, cy, false)) head[kLayersOffset] |= layers;
}

void CellGrid::Remove(int cx, int cy, std::uint32_t item) {
    std::uint32_t* head = Head(cx, cy, false);
    if (!head) return;
    // As a vector would: the last item takes the removed one's place.
    std::uint32_t found = kNone;
    std::uint32_t* lastLink = head;
    for (std::uint32_t* link = head; *link != kNone; link = &nodes_[*link].next) {
        if (found == kNone && nodes_[*link].item == item) found = *link;
        lastLink = link;
    }
    if (found == kNone) return;
    const std::uint32_t last = *lastLink;
    nodes_[found].item = nodes_[last].item;
    *lastLink = kNone;
    nodes_[last].next = freeNodes_;
    freeNodes_ = last;
    if (*head == kNone) head[kLayersOffset] = 0;  // empty: on no layer
}

void CellGrid::Empty() {
    nodes_.clear();
    freeNodes_ = kNone;
    for (Chunk& chunk : chunks_) {
        std::fill(chunk.begin(), chunk.begin() + kCells, kNone);
        std::fill(chunk.begin() + kCells, chunk.end(), 0u);
    }
}

void CellGrid::Clear() {
    nodes_.clear();
    freeNodes_ = kNone;
    chunks_.clear();
    chunkAt_.clear();
    lastKey_ = ~0ull;
    lastChunk_ = kNone;
}

}  // namespace engine
