#include "engine/physics/place_table.hpp"

#include <algorithm>

namespace engine {

void PlaceTable::Fit(std::size_t count) {
    std::size_t slots = 16;
    int bits = 4;
    while (slots < 2 * count) slots *= 2, ++bits;
    if (slots_.size() == slots) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
    } else {
        std::vector<Slot>(slots).swap(slots_);
    }
    shift_ = 64 - bits;
    size_ = 0;
}

std::uint32_t PlaceTable::Find(std::uint32_t key) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.key == key || s.key == kNone) return s.place;
    }
}

void PlaceTable::Put(std::uint32_t key, std::uint32_t place) {
    if (2 * (size_ + 1) > slots_.size()) {
        // Grown to twice what it holds, with every place listed again.
        std::vector<Slot> old;
        old.swap(slots_);
        Fit(2 * (size_ + 1));
        for (const Slot& s : old)
            if (s.key != kNone) Put(s.key, s.place);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key == key) {
            s.place = place;
            return;
        }
        if (s.key == kNone) {
            s = Slot{key, place};
            ++size_;
            return;
        }
    }
}

void PlaceTable::Erase(std::uint32_t key) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(key);
    while (slots_[i].key != key) {
        if (slots_[i].key == kNone) return;
        i = (i + 1) & mask;
    }
    // The slots after it in its run move back wherever their home allows, so
    // that no look-up meets a gap before what it seeks.
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (slots_[j].key == kNone) break;
        const std::size_t home = Home(slots_[j].key);
        // j's key may fill the gap at i when its home is not within (i, j].
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = Slot{};
    --size_;
}

void PlaceTable::Clear() {
    std::vector<Slot>().swap(slots_);
    size_ = 0;
    shift_ = 64;
}

}  // namespace engine
