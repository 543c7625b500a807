#pragma once
// The process-wide table of live objects' slots (see ref.hpp).

#include <cstdint>

namespace engine {
namespace detail {

// The table of live objects: a slot's generation tells only whether its object
// still lives (references keep the address themselves). Four bytes a slot, and
// a stack of the free ones beside it that is about empty while a level lives.
// Single-threaded, like the rest of the object model.
class SlotTable {
  public:
    static std::uint32_t Acquire() {
        if (freeCount_ == 0) return Grow();
        // The slot freed last is used first.
        const std::uint32_t index = free_[--freeCount_];
        // The room a scene's teardown took goes as the next scene uses it up.
        if (freeCount_ < freeCapacity_ / 4 && freeCapacity_ > kFreeKept) ShrinkFree();
        return index;
    }
    static void Release(std::uint32_t index) {
        std::uint32_t& g = generations_[index];
        g += 1;
        if (g == 0) g = 1;  // generation 0 never matches a live slot
        // A slot that cannot be noted free for want of memory stays unused.
        if (freeCount_ == freeCapacity_ && !GrowFree()) return;
        free_[freeCount_++] = index;
    }
    static std::uint32_t Generation(std::uint32_t index) { return generations_[index]; }
    static bool Alive(std::uint32_t index, std::uint32_t generation) {
        return index != 0 && index < size_ && generations_[index] == generation;
    }
    // The same for a slot known to have been taken (one read from a live
    // object): the table never shrinks, so only the generation is compared.
    static bool StillAlive(std::uint32_t takenIndex, std::uint32_t generation) {
        return generations_[takenIndex] == generation;
    }

  private:
    // A slot past the used ones, growing the table when it is full.
    static std::uint32_t Grow();
    static bool GrowFree();
    static void ShrinkFree();
    static constexpr std::uint32_t kFreeKept = 4096;
    static std::uint32_t* generations_;
    static std::uint32_t size_;
    static std::uint32_t capacity_;
    static std::uint32_t* free_;
    static std::uint32_t freeCount_;
    static std::uint32_t freeCapacity_;
};

}  // namespace detail
}  // namespace engine
