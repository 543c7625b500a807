#pragma once
// The behaviours that receive one per-frame callback (Update, LateUpdate or
// FixedUpdate), visited in the order they were made.
//
// A behaviour can let the callback rest, and the engine parks the callbacks of
// a behaviour that is off: a pass skips it, and the list lets go of it at the
// end of the next pass, so that the many behaviours with nothing to do
// (the blocks of a level) cost a frame nothing. One that wakes rejoins at its
// place in creation order, in the same pass when the pass has not reached that
// place yet. Behaviours made during a pass wait for the next one.

#include <cstdint>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class CallbackList {
  public:
    struct Entry {
        Behaviour* behaviour;
        std::uint64_t order;  // when it joined the engine's lists
        std::uint32_t slot;
        std::uint32_t generation;
        bool alive() const { return detail::SlotTable::Alive(slot, generation); }
    };

    explicit CallbackList(std::uint16_t callback) : callback_(callback) {}

    // A behaviour made now, after every behaviour listed so far.
    void Add(const Entry& e);
    // A resting behaviour that is listed no more.
    void Wake(const Entry& e);

    // Calls f(behaviour) for every listed behaviour that joined before `limit`
    // and does not rest, in order. Only the list's own pass may run at a time.
    template <class F>
    void Pass(std::uint64_t limit, F&& f);

    std::size_t size() const { return entries_.size() + woken_.size(); }

  private:
    // Lets go of the resting and destroyed, and takes in the woken.
    void Tidy();

    std::uint16_t callback_;
    std::vector<Entry> entries_;  // by order
    // Rejoined since the last tidy: in any order between passes, by order
    // while a pass runs.
    std::vector<Entry> woken_;
    bool passing_ = false;
    std::size_t wokenAt_ = 0;        // the pass's place in woken_
    std::uint64_t passedOrder_ = 0;  // order of the last entry the pass reached
};

template <class F>
void CallbackList::Pass(std::uint64_t limit, F&& f) {
    if (!woken_.empty()) Tidy();
    passing_ = true;
    passedOrder_ = 0;
    wokenAt_ = 0;
    std::size_t at = 0;
    bool untidy = false;
    for (;;) {
        // The next of the two lists by order; entries made during the pass
        // (added with later orders) wait for the next pass.
        const bool fromMain = at < entries_.size() && entries_[at].order < limit;
        const bool fromWoken = wokenAt_ < woken_.size();
        if (!fromMain && !fromWoken) break;
        Entry e;
        if (fromMain && (!fromWoken || entries_[at].order < woken_[wokenAt_].order))
            e = entries_[at++];
        else
            e = woken_[wokenAt_++];
        passedOrder_ = e.order;
        if (!e.alive() || (e.behaviour->resting_ & callback_)) {
            untidy = true;
            continue;
        }
        f(*e.behaviour);
    }
    passing_ = false;
    if (untidy || !woken_.empty()) Tidy();
}

}  // namespace engine
