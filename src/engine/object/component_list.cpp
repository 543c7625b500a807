/*
 * Stores an object's component pointers in order, first inside the list and, once they outgrow
 * that room, in a heap array. The capacity alone says which of the two is in use, so Reserve
 * changes it together with the pointer. PopBack and Erase take the entry out before freeing the
 * component.
 */
#include "engine/object/component_list.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

ComponentList::~ComponentList() {
    while (size_ > 0) PopBack();
    if (capacity_ > kInline) delete[] heap_;
}

void ComponentList::Free(Component* c) {
    if (!c->IsTransform()) delete c;
}

const ComponentList::Entry& ComponentList::at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("No component at this index.");
    return data()[i];
}

void ComponentList::Reserve(std::size_t count) {
    if (count <= capacity_) return;
    if (count > kMost) throw std::length_error("Too many components on one object.");
    auto* grown = new Entry[count];
    // Copied before heap_ is set, which shares its bytes with the inline entries and would
    // overwrite them.
    std::memcpy(static_cast<void*>(grown), data(), sizeof(Entry) * size_);
    if (capacity_ > kInline) delete[] heap_;
    heap_ = grown;
    capacity_ = static_cast<std::uint8_t>(count);
}

void ComponentList::Add(Component* owned) {
    if (size_ == capacity_) {
        try {
            // Doubles up to the cap: 3, 6, 12 and on to 192, then 255. A full list of 255 asks for
            // 256, which Reserve refuses.
            Reserve(std::min<std::size_t>(static_cast<std::size_t>(capacity_) * 2,
                                          std::max<std::size_t>(kMost, capacity_ + 1u)));
        } catch (...) {
            Free(owned);
            throw;
        }
    }
    data()[size_++].component_ = owned;
}

void ComponentList::PopBack() {
    Component* last = data()[--size_].component_;
    Free(last);
}

bool ComponentList::Erase(const Component* c) {
    Entry* d = data();
    for (std::size_t i = 0; i < size_; ++i)
        if (d[i].component_ == c) {
            Component* gone = d[i].component_;
            std::memmove(static_cast<void*>(d + i), d + i + 1, sizeof(Entry) * (size_ - i - 1u));
            --size_;
            Free(gone);
            return true;
        }
    return false;
}

}  // namespace engine
