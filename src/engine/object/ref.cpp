/*
 * Resizes the two arrays behind the slot table and ties a slot to each Object's life. The
 * constructor takes a slot, from the free stack or else from Grow, and the destructor releases it,
 * which changes its generation so that older Refs test as absent. The state is static and
 * unlocked, so objects must be made and freed on one thread.
 */
#include "engine/object/ref.hpp"

#include <cstdlib>
#include <limits>
#include <new>

namespace engine {
namespace detail {

std::uint32_t* SlotTable::generations_ = nullptr;
std::uint32_t SlotTable::size_ = 1;  // slot 0 means "none"
std::uint32_t SlotTable::capacity_ = 0;
std::uint32_t* SlotTable::free_ = nullptr;
std::uint32_t SlotTable::freeCount_ = 0;
std::uint32_t SlotTable::freeCapacity_ = 0;

namespace {
// Doubling while small, then a quarter more each time: a level of a quarter
// of a million objects leaves little of the table unused.
std::uint32_t NextCapacity(std::uint32_t capacity) {
    if (capacity < 1024) return 1024;
    if (capacity < (1u << 16)) return capacity * 2;
    // Beyond this, adding a quarter could wrap 32 bits.
    if (capacity > std::numeric_limits<std::uint32_t>::max() / 5 * 4) throw std::bad_alloc();
    return capacity + capacity / 4;
}
}  // namespace

std::uint32_t SlotTable::Grow() {
    if (size_ >= capacity_) {
        const std::uint32_t next = NextCapacity(capacity_);
        auto* grown =
            static_cast<std::uint32_t*>(std::realloc(generations_, sizeof(std::uint32_t) * next));
        // A failed realloc leaves the old block valid, so the generations survive the throw.
        if (!grown) throw std::bad_alloc();
        generations_ = grown;
        capacity_ = next;
    }
    const std::uint32_t index = size_++;
    generations_[index] = 1;
    return index;
}

bool SlotTable::GrowFree() {
    const std::uint32_t next = NextCapacity(freeCapacity_);
    auto* grown = static_cast<std::uint32_t*>(std::realloc(free_, sizeof(std::uint32_t) * next));
    if (!grown) return false;
    free_ = grown;
    freeCapacity_ = next;
    return true;
}

// Acquire calls this with under a quarter in use, so half still holds every entry: 2047 of 8192
// fit in 4096. On failure the larger block stays.
void SlotTable::ShrinkFree() {
    const std::uint32_t next = freeCapacity_ / 2;
    if (auto* shrunk =
            static_cast<std::uint32_t*>(std::realloc(free_, sizeof(std::uint32_t) * next))) {
        free_ = shrunk;
        freeCapacity_ = next;
    }
}

void ThrowMissingReference() {
    throw MissingReferenceError(
        "The object of this reference has been destroyed or was never set.");
}

}  // namespace detail

Object::Object() {
    slot_ = detail::SlotTable::Acquire();
}

Object::~Object() {
    detail::SlotTable::Release(slot_);
}

}  // namespace engine
