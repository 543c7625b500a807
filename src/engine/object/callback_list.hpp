#pragma once
// The behaviours that receive one per-frame callback (Update, LateUpdate or
// FixedUpdate), visited in the order they were made.
//
// A behaviour can let the callback rest, and the list parks a behaviour that is
// off (disabled, or its object inactive): a pass skips both, and the list lets
// go of them in one sweep once they make up an eighth of it (a short list at
// once), so that the many behaviours with nothing to do (the blocks of a
// level) cost a frame nothing and a frame in which a few leave costs no walk
// over the whole list. Until then such a gap stays listed where it was: one
// that wakes or is turned on again is found there, and one let go of rejoins
// at its place in creation order, so either way it is called at that place,
// in the same pass when the pass has not reached it yet. Behaviours made
// during a pass wait for the next one.
//
// The engine keeps the behaviours waiting to start in one of these too, by the
// order they woke in: one that started rests there for good.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class CallbackList {
  public:
    struct Entry {
        Behaviour* behaviour;
        std::uint64_t order;  // when it joined the engine's lists
        std::uint32_t slot;
        std::uint32_t generation;
        // Entries are made from live behaviours, so their slots were taken.
        bool alive() const { return detail::SlotTable::StillAlive(slot, generation); }
    };

    explicit CallbackList(std::uint16_t callback) : callback_(callback) {}

    // A behaviour made now, after every behaviour listed so far.
    void Add(const Entry& e);
    // A resting or parked behaviour that is listed no more.
    void Wake(const Entry& e);

    // Calls f(behaviour) for every listed behaviour that joined before `limit`
    // and does not rest, in order. Only the list's own pass may run at a time.
    template <class F>
    void Pass(std::uint64_t limit, F&& f);

    std::size_t size() const { return entries_.size() + woken_.size(); }

  private:
    // Takes in the woken; with `sweep`, lets go of the resting, the parked and
    // the destroyed too.
    void Tidy(bool sweep);
    // Whether the gaps a pass found are enough to sweep the list for (any, in
    // a short list, whose sweep costs little).
    bool ManyGaps(std::size_t gaps) const {
        return gaps > 0 && (gaps * 8 >= entries_.size() || entries_.size() <= kShortList);
    }
    static constexpr std::size_t kShortList = 64;
    // Whether the list lets go of the behaviour: it rests, or it is off (and
    // is marked parked, so that turning it on lists it again).
    // `bit` is the list's callback, held by the caller where a call it makes
    // could otherwise have the list's own field read again.
    static bool LetsGo(Behaviour& b, std::uint8_t bit) {
        if (b.resting_ & bit) return true;
        if (b.enabled_ && b.gameObject().activeInHierarchy()) return false;
        b.parked_ |= bit;
        return true;
    }
    std::uint8_t Bit() const { return static_cast<std::uint8_t>(callback_); }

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
    if (!woken_.empty()) Tidy(false);
    passing_ = true;
    passedOrder_ = 0;
    wokenAt_ = 0;
    // The main list is in order, and what joins it during the pass comes after
    // with a later order: the entries to visit are those before `listed`, and
    // the woken are the only ones that need comparing with the limit.
    const auto listed = static_cast<std::size_t>(
        std::partition_point(entries_.begin(), entries_.end(),
                             [limit](const Entry& e) { return e.order < limit; }) -
        entries_.begin());
    const std::uint8_t bit = Bit();
    std::size_t at = 0;
    std::size_t gaps = 0;  // the entries this pass found resting, off or gone
    for (;;) {
        Entry e;
        if (woken_.empty()) [[likely]] {
            if (at == listed) break;
            e = entries_[at++];
        } else {
            // The next of the two lists by order.
            const bool fromWoken = wokenAt_ < woken_.size() && woken_[wokenAt_].order < limit;
            if (at < listed && (!fromWoken || entries_[at].order < woken_[wokenAt_].order))
                e = entries_[at++];
            else if (fromWoken)
                e = woken_[wokenAt_++];
            else
                break;
        }
        passedOrder_ = e.order;
        if (!e.alive() || LetsGo(*e.behaviour, bit)) {
            ++gaps;
            continue;
        }
        f(*e.behaviour);
        // What came to rest in its callback is a gap from the next pass on.
        if (!e.alive() || (e.behaviour->resting_ & bit)) ++gaps;
    }
    passing_ = false;
    const bool sweep = ManyGaps(gaps);
    if (sweep || !woken_.empty()) Tidy(sweep);
}

}  // namespace engine
