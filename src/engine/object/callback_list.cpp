#include "engine/object/callback_list.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr auto Earlier = [](const CallbackList::Entry& a, const CallbackList::Entry& b) {
    return a.order < b.order;
};
}  // namespace

void CallbackList::Add(const Entry& e) {
    e.behaviour->listed_ |= callback_;
    entries_.push_back(e);
}

void CallbackList::Wake(const Entry& e) {
    e.behaviour->listed_ |= callback_;
    if (!passing_) {
        woken_.push_back(e);
        return;
    }
    // A place the pass has gone by is visited from the next pass on.
    woken_.insert(std::upper_bound(woken_.begin(), woken_.end(), e, Earlier), e);
    if (e.order < passedOrder_) ++wokenAt_;
}

void CallbackList::Tidy(bool sweep) {
    // Those turned on together (a level's blocks as they are placed) come in order.
    if (!std::is_sorted(woken_.begin(), woken_.end(), Earlier))
        std::sort(woken_.begin(), woken_.end(), Earlier);
    const std::uint8_t bit = Bit();
    auto keeps = [bit](const Entry& e) {
        if (!e.alive()) return false;
        if (LetsGo(*e.behaviour, bit)) {
            e.behaviour->listed_ &= static_cast<std::uint8_t>(~bit);
            return false;
        }
        return true;
    };
    // What is kept of each list closes up where it is. The main list's gaps
    // stay listed until there are many of them.
    if (sweep) std::erase_if(entries_, [&](const Entry& e) { return !keeps(e); });
    std::erase_if(woken_, [&](const Entry& e) { return !keeps(e); });
    if (!woken_.empty()) {
        // The woken go in by order: the two lists are merged from their ends
        // into the room made at the end of the main list, each entry moved once
        // (a woken one before a listed one of the same order, as walked from
        // the front).
        std::size_t a = entries_.size(), b = woken_.size();
        entries_.resize(a + b);
        for (std::size_t out = a + b; b > 0;) {
            if (a > 0 && !Earlier(entries_[a - 1], woken_[b - 1]))
                entries_[--out] = entries_[--a];
            else
                entries_[--out] = woken_[--b];
        }
        woken_.clear();
        if (woken_.capacity() > 64) woken_.shrink_to_fit();
    }
    // Room for what is kept, not for what was let go of: a level's blocks pass
    // through the lists once while it loads, and the lists hold few of them after.
    if (entries_.capacity() > 2 * entries_.size() + 64) entries_.shrink_to_fit();
}

}  // namespace engine
