#include "engine/object/ref.hpp"

#include <cstdlib>
#include <new>

namespace engine {
namespace detail {

Slot* SlotTable::slots_ = nullptr;
std::uint32_t SlotTable::size_ = 1;  // slot 0 means "none"
std::uint32_t SlotTable::capacity_ = 0;
std::uint32_t SlotTable::freeHead_ = 0;

std::uint32_t SlotTable::Acquire() {
    std::uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        if (size_ >= capacity_) {
            std::uint32_t next = capacity_ == 0 ? 1024 : capacity_ * 2;
            auto* grown = static_cast<Slot*>(std::realloc(slots_, sizeof(Slot) * next));
            if (!grown) throw std::bad_alloc();
            for (std::uint32_t i = capacity_; i < next; ++i) new (&grown[i]) Slot();
            slots_ = grown;
            capacity_ = next;
        }
        index = size_++;
    }
    slots_[index].nextFree = 0;
    return index;
}

void SlotTable::Release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;  // generation 0 never matches a live slot
    s.nextFree = freeHead_;
    freeHead_ = index;
}

std::uint32_t SlotTable::Generation(std::uint32_t index) {
    return slots_[index].generation;
}

RefBase::RefBase(Object* o) {
    Reset(o);
}

void RefBase::Reset(Object* o) {
    object_ = o;
    index_ = o ? o->slot() : 0;
    generation_ = o ? o->generation() : 0;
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
