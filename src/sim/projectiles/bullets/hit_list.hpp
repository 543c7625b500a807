#pragma once
// What a piercing shot has already hit, held by handle: a unit that is gone
// drops out of the list instead of leaving an address a new unit could take.
// The map's hit passes read and extend a plain list of pointers; Current gives
// that list (the living entries only) and Keep takes in what the pass added.

#include <cstddef>
#include <vector>

#include "engine/engine.hpp"

template <class T>
class HitList {
  public:
    HitList() {
        held_.reserve(15);
        plain_.reserve(15);
    }
    std::vector<T*>& Current() {
        std::erase_if(held_, [](const engine::Ref<T>& r) { return !r; });
        plain_.clear();
        for (const engine::Ref<T>& r : held_) plain_.push_back(r.get());
        return plain_;
    }
    // Call after a pass that was handed Current().
    void Keep() {
        for (std::size_t i = held_.size(); i < plain_.size(); ++i) held_.emplace_back(plain_[i]);
    }
    void Add(T* t) {
        Current();
        plain_.push_back(t);
        Keep();
    }
    bool Contains(const T* t) const {
        for (const engine::Ref<T>& r : held_)
            if (r && r.get() == t) return true;
        return false;
    }
    std::size_t Size() const {
        std::size_t n = 0;
        for (const engine::Ref<T>& r : held_) n += r ? 1 : 0;
        return n;
    }
    void Clear() {
        held_.clear();
        plain_.clear();
    }

  private:
    std::vector<engine::Ref<T>> held_;
    std::vector<T*> plain_;
};
