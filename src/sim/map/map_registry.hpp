#pragma once
// One registry of live level objects: an ordered list that keeps insertion order
// (several lookups depend on it), may be absent (before the map wakes or after
// it is gone), and removes the first equal entry. Entries are handles (engine
// references or shared records); a destroyed object's entry reads as absent.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

template <class Handle>
class MapRegistry {
  public:
    bool Exists() const { return list_.has_value(); }
    void Create() { list_.emplace(); }
    void Drop() { list_.reset(); }

    // Appends; `unique` refuses an entry already present; `create` makes the list
    // when it is absent, otherwise nothing happens while it is absent.
    void Add(const Handle& entry, bool unique, bool create) {
        if (!list_) {
            if (!create) return;
            list_.emplace();
        }
        if (unique && Contains(entry)) return;
        list_->push_back(entry);
    }
    // Takes out the first equal entry; true when one was there.
    bool Remove(const Handle& entry) {
        if (!list_) return false;
        auto it = std::find(list_->begin(), list_->end(), entry);
        if (it == list_->end()) return false;
        list_->erase(it);
        return true;
    }
    bool Contains(const Handle& entry) const {
        return list_ && std::find(list_->begin(), list_->end(), entry) != list_->end();
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    const Handle& operator[](std::size_t i) const { return (*list_)[i]; }
    // The entries in registration order; empty while the list is absent.
    const std::vector<Handle>& Entries() const {
        static const std::vector<Handle> none;
        return list_ ? *list_ : none;
    }

  private:
    std::optional<std::vector<Handle>> list_;
};
