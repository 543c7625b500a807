#pragma once
// A table from a number to a place (both 32-bit): open addresses, at most half
// full, a power of two of slots (at least 16). It only answers look-ups;
// nothing walks it in its own order. The collision world keeps where each
// moving collider stands in its moving list in one.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PlaceTable {
  public:
    static constexpr std::uint32_t kNone = ~0u;

    // The place of `key`, kNone when it has none.
    std::uint32_t Find(std::uint32_t key) const;
    // Gives `key` the place (a new one or in place of its last).
    void Put(std::uint32_t key, std::uint32_t place);
    // Takes `key` out, if it is in.
    void Erase(std::uint32_t key);
    // Empties the table, fitted to hold `count` keys.
    void Fit(std::size_t count);
    // Empties the table and lets its room go.
    void Clear();
    std::size_t size() const { return size_; }
    std::size_t slots() const { return slots_.size(); }

  private:
    struct Slot {
        std::uint32_t key = kNone, place = kNone;
    };
    std::size_t Home(std::uint32_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace engine
