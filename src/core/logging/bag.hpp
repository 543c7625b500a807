/*
 * Counts values in two linked containers: a vector holds each key with its count in order of
 * entry, and a map leads from a key to its position there. Adding goes through Slot, which keeps
 * the two in step. Sums and differences build new bags and leave their operands unchanged.
 */
#pragma once
// A multiset that counts how often each value was added. Keys keep the order in
// which they first entered the bag.

#include <algorithm>
#include <map>
#include <vector>

namespace DovrinGames::Logging {

template <class T>
class Bag {
  public:
    void Add(const T& obj) { ++Slot(obj); }
    int GetCount(const T& obj) const {
        auto it = index_.find(obj);
        return it == index_.end() ? 0 : entries_[it->second].second;
    }
    std::vector<T> Keys() const {
        std::vector<T> out;
        out.reserve(entries_.size());
        for (auto& e : entries_) out.push_back(e.first);
        return out;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Keys of a come first, then those only in b. A shared key is visited twice, but the second
    // visit stores the same sum.
    friend Bag operator+(const Bag& a, const Bag& b) {
        Bag out;
        auto visit = [&](const T& key) {
            int sum = a.GetCount(key) + b.GetCount(key);
            if (sum != 0) out.Slot(key) = sum;
        };
        for (auto& e : a.entries_) visit(e.first);
        for (auto& e : b.entries_) visit(e.first);
        return out;
    }
    // Counts may go negative: 1 in a and 3 in b gives -2. Equal counts leave no entry.
    friend Bag operator-(const Bag& a, const Bag& b) {
        Bag out;
        auto visit = [&](const T& key) {
            int ca = a.GetCount(key), cb = b.GetCount(key);
            if (ca != cb) out.Slot(key) = ca - cb;
        };
        for (auto& e : a.entries_) visit(e.first);
        for (auto& e : b.entries_) visit(e.first);
        return out;
    }

    std::vector<T> FilterByCount(int count) const {
        std::vector<T> out;
        for (auto& e : entries_)
            if (e.second == count) out.push_back(e.first);
        return out;
    }
    // At most n keys, highest count first; among equal counts the later key first.
    std::vector<T> GetTop(int n) const {
        std::vector<std::pair<T, int>> sorted = entries_;
        // Ascending stable sort, then reversal, is what puts later keys first on ties: a:1, b:2,
        // c:2 becomes c, b, a.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto& x, auto& y) { return x.second < y.second; });
        std::reverse(sorted.begin(), sorted.end());
        std::vector<T> out;
        for (int i = 0; i < n && i < static_cast<int>(sorted.size()); ++i)
            out.push_back(sorted[i].first);
        return out;
    }

  private:
    // The map stores the index the new pair is about to get, so its size must be read before the
    // append. The returned reference holds only until the next append.
    int& Slot(const T& key) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, 0);
        return entries_[it->second].second;
    }
    std::vector<std::pair<T, int>> entries_;  // key order
    std::map<T, std::size_t> index_;
};

}  // namespace DovrinGames::Logging
