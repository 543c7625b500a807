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

void CallbackList::Tidy() {
    // Those turned on together (a level's blocks as they are placed) come in order.
    if (!std::is_sorted(woken_.begin(), woken_.end(), Earlier))
        std::sort(woken_.begin(), woken_.end(), Earlier);
    auto keeps = [&](const Entry& e) {
        if (!e.alive()) return false;
        if (LetsGo(*e.behaviour)) {
            e.behaviour->listed_ &= static_cast<std::uint16_t>(~callback_);
            return false;
        }
        return true;
    };
    if (woken_.empty()) {
        // Nothing to take in: the list closes up where it is.
        std::erase_if(entries_, [&](const Entry& e) { return !keeps(e); });
        if (entries_.capacity() > 2 * entries_.size() + 64) entries_.shrink_to_fit();
        return;
    }
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + woken_.size());
    auto keep = [&](const Entry& e) {
        if (keeps(e)) merged.push_back(e);
    };
    std::size_t a = 0, b = 0;
    while (a < entries_.size() || b < woken_.size()) {
        if (b == woken_.size() || (a < entries_.size() && Earlier(entries_[a], woken_[b])))
            keep(entries_[a++]);
        else
            keep(woken_[b++]);
    }
    // Room for what is kept, not for what was let go of: a level's blocks pass
    // through the lists once while it loads, and the lists hold few of them after.
    if (merged.capacity() > 2 * merged.size() + 64) merged.shrink_to_fit();
    entries_ = std::move(merged);
    woken_.clear();
    if (woken_.capacity() > 64) woken_.shrink_to_fit();
}

}  // namespace engine
