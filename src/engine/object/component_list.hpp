#pragma once
// The components of one scene object, in order, the transform first. The list
// owns them (all but the transform, which lives inside its object). Room for a
// few is kept inside the list itself: an earth block, a level's most common
// object, has three components, and a heap array for each would cost it a
// block of memory and an allocation more.

#include <cstddef>
#include <cstdint>

#include "engine/object/component.hpp"

namespace engine {

class ComponentList {
  public:
    // One component of the list; reads like the owning pointer it stands for.
    class Entry {
      public:
        Component* get() const { return component_; }
        Component* operator->() const { return component_; }
        Component& operator*() const { return *component_; }
        explicit operator bool() const { return component_ != nullptr; }

      private:
        friend class ComponentList;
        Component* component_;
    };

    ComponentList() : heap_(nullptr) {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // Frees the components last to first.
    ~ComponentList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry* begin() const { return data(); }
    const Entry* end() const { return data() + size_; }
    const Entry& operator[](std::size_t i) const { return data()[i]; }
    // Raises std::out_of_range past the end.
    const Entry& at(std::size_t i) const;
    const Entry& back() const { return data()[size_ - 1]; }

    // Room for `count` components in all.
    void Reserve(std::size_t count);
    // Takes the component on.
    void Add(Component* owned);
    // Frees the last component (the list is one shorter while it goes).
    void PopBack();
    // Frees the component if the list holds it; false when it does not.
    bool Erase(const Component* c);

  private:
    static constexpr std::uint8_t kInline = 3;
    // The most components one object holds: the counts take a byte each, so
    // that what follows the list in its object fits the list's last word.
    static constexpr std::size_t kMost = 255;
    Entry* data() { return capacity_ > kInline ? heap_ : inline_; }
    const Entry* data() const { return capacity_ > kInline ? heap_ : inline_; }
    static void Free(Component* c);

    union {
        Entry inline_[kInline];
        Entry* heap_;
    };
    std::uint8_t size_ = 0;
    std::uint8_t capacity_ = kInline;
};

}  // namespace engine
