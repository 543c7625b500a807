#include "engine/object/ref.hpp"

#include <cstdlib>
#include <new>

namespace engine {
namespace detail {

Slot* SlotTable::slots_ = nullptr;
std::uint32_t SlotTable::size_ = 1;  // slot 0 means "none"
std::uint32_t SlotTable::capacity_ = 0;
std::uint32_t SlotTable::freeHead_ = 0;

std::uint32_t SlotTable::Grow() {
    if (size_ >= capacity_) {
        std::uint32_t next = capacity_ == 0 ? 1024 : capacity_ * 2;
        auto* grown = static_cast<Slot*>(std::realloc(slots_, sizeof(Slot) * next));
        if (!grown) throw std::bad_alloc();
        for (std::uint32_t i = capacity_; i < next; ++i) new (&grown[i]) Slot();
        slots_ = grown;
        capacity_ = next;
    }
    const std::uint32_t index = size_++;
    slots_[index].nextFree = 0;
    return index;
}

}  // namespace detail

Object::Object() {
    slot_ = detail::SlotTable::Acquire();
    generation_ = detail::SlotTable::Generation(slot_);
}

Object::~Object() {
    detail::SlotTable::Release(slot_);
}

}  // namespace engine
