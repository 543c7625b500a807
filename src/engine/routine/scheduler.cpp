/*
 * Runs coroutines across frames and calls registered methods by name after a delay. Start enters a
 * routine in roots_ and resumes it; an awaitable it reaches parks the suspended handle in waits_
 * under current_, the root being run. RunFrameStep and RunEndOfFrame later resume the waits that
 * are due, and AfterResume clears away a root that has ended or stopped itself. Entries in waits_
 * and invokes_ are first marked dead and erased only at the end of a pass, so indexes stay valid
 * while routines and methods run.
 */
#include "engine/routine/scheduler.hpp"

#include <algorithm>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace detail {
void ParkCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds) {
    Engine::Current().routines().Park(h, kind, seconds);
}
}  // namespace detail

namespace {
// Lets a wait or call whose due time lies past the clock by rounding alone still count as due.
constexpr double kTimeSlack = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
    // A nested routine still held in its parent's frame goes with that frame, so destroying the
    // roots is enough.
    for (auto& [id, root] : roots_) root.handle.destroy();
}

RoutineId RoutineScheduler::Start(Routine routine, Object* owner) {
    Routine::Handle h = routine.Release();
    // An empty routine gets id 0, which no real one has because nextId_ starts at 1. current_ and
    // stopSelf_ use 0 for "none" too.
    if (!h) return 0;
    RoutineId id = nextId_++;
    if (owner) owner->scheduled_ = true;
    Root r{h, owner ? owner->slot() : 0u, owner ? owner->generation() : 0u};
    roots_.emplace(id, r);
    // Start may be called from inside a running routine, so the outer id is put back afterwards.
    // The root is already in the table, which lets the routine stop itself during this first run.
    RoutineId outer = current_;
    current_ = id;
    h.resume();
    current_ = outer;
    AfterResume(id);
    return id;
}

// The root leaves the table before its error is logged and its frame destroyed, so code run by
// either sees it as ended. The error is stored in the frame's promise, so destroy() comes last.
void RoutineScheduler::FinishIfDone(RoutineId id) {
    auto it = roots_.find(id);
    if (it == roots_.end() || !it->second.handle.done()) return;
    Routine::Handle h = it->second.handle;
    roots_.erase(it);
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::LogException("A routine ended with an unknown error.");
        }
    }
    h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    auto it = roots_.find(id);
    if (it == roots_.end()) return;
    // Only marked, since RunKind may be walking waits_ at this moment.
    for (auto& w : waits_)
        if (w.root == id) w.live = false;
    // A coroutine may not be destroyed while it runs, so this leaves the root in place for
    // AfterResume to remove.
    if (id == current_) {
        // A routine stopping itself: its frame goes once it has suspended.
        stopSelf_ = id;
        return;
    }
    Routine::Handle h = it->second.handle;
    roots_.erase(it);
    h.destroy();
}

void RoutineScheduler::AfterResume(RoutineId id) {
    if (stopSelf_ == id) {
        stopSelf_ = 0;
        auto it = roots_.find(id);
        if (it != roots_.end()) {
            Routine::Handle h = it->second.handle;
            roots_.erase(it);
            for (auto& w : waits_)
                if (w.root == id) w.live = false;
            h.destroy();
        }
        return;
    }
    FinishIfDone(id);
}

// Ids are collected first because Stop erases from roots_. Slot and generation must both match, so
// another object with the same slot but a new generation is left alone.
void RoutineScheduler::StopAllOf(const Object* owner) {
    if (!owner || !owner->scheduled_ || roots_.empty()) return;
    std::vector<RoutineId> ids;
    for (auto& [id, r] : roots_)
        if (r.ownerSlot == owner->slot() && r.ownerGeneration == owner->generation())
            ids.push_back(id);
    for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::Park(std::coroutine_handle<> h, WaitKind kind, double seconds) {
    Wait w;
    // The handle may belong to a nested routine, yet the wait is filed under the root, so stopping
    // the root also kills it.
    w.root = current_;
    w.handle = h;
    w.kind = kind;
    w.parkedFrame = time_.frameCount;
    if (kind == WaitKind::Seconds) w.until = time_.time + seconds;
    // A routine that has stopped itself still runs on to its next wait; that wait is born dead.
    if (stopSelf_ == current_ && current_ != 0) w.live = false;
    waits_.push_back(std::move(w));
}

void RoutineScheduler::Resume(Wait w) {
    if (roots_.count(w.root) == 0) return;
    RoutineId outer = current_;
    current_ = w.root;
    w.handle.resume();
    current_ = outer;
    AfterResume(w.root);
}

void RoutineScheduler::RunKind(bool (*matches)(const Wait&, const RoutineScheduler&)) {
    // The count is fixed up front, so waits parked during the pass are left for a later one.
    // Access is by index and the wait is copied, because Park may reallocate waits_. Clearing live
    // before resuming keeps a wait from being resumed twice.
    const std::size_t n = waits_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!waits_[i].live || !matches(waits_[i], *this)) continue;
        waits_[i].live = false;
        Wait w = waits_[i];
        Resume(std::move(w));
    }
    Compact();
}

void RoutineScheduler::RunFrameStep() {
    RunKind([](const Wait& w, const RoutineScheduler& s) {
        // A wait parked in frame 10 resumes in frame 11 at the earliest, even for zero seconds.
        if (w.parkedFrame >= s.time_.frameCount) return false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return s.time_.time + kTimeSlack >= w.until;
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame() {
    // There is no frame test here, so a wait parked earlier in the same frame is resumed at its
    // end.
    RunKind([](const Wait& w, const RoutineScheduler&) { return w.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    std::erase_if(waits_, [](const Wait& w) { return !w.live; });
}

// ---- delayed calls by name ----------------------------------------------------------

void RoutineScheduler::Invoke(Behaviour& target, std::string method, double delay) {
    PendingInvoke p;
    static_cast<Object&>(target).scheduled_ = true;
    p.target = &target;
    p.method = std::move(method);
    // A negative delay counts as zero.
    p.at = time_.time + std::max(0.0, delay);
    p.sequence = invokeSequence_++;
    invokes_.push_back(std::move(p));
}

// A null method cancels every waiting call on the target.
void RoutineScheduler::CancelInvoke(const Object& target, const std::string* method) {
    if (!target.scheduled_) return;
    for (auto& p : invokes_) {
        Behaviour* b = p.target.get();
        if (b == &target && (!method || p.method == *method)) p.live = false;
    }
}

bool RoutineScheduler::IsInvoking(const Object& target, const std::string& method) const {
    for (auto& p : invokes_)
        if (p.live && p.target.get() == &target && p.method == method) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    // Due calls run in the order of their due time, then of their request.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (invokes_[i].live && invokes_[i].at <= time_.time + kTimeSlack) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        if (invokes_[a].at != invokes_[b].at) return invokes_[a].at < invokes_[b].at;
        return invokes_[a].sequence < invokes_[b].sequence;
    });
    // Due calls are copied and marked dead before the first one runs, since a method may call
    // Invoke and grow invokes_. What it adds waits for the next pass, even with no delay.
    std::vector<PendingInvoke> run;
    for (std::size_t i : due) {
        PendingInvoke& p = invokes_[i];
        run.push_back(p);
        p.live = false;
    }
    for (auto& p : run) {
        Behaviour* b = p.target.get();
        if (!b) continue;
        const MethodInfo* m = b->GetType().FindMethod(p.method, Args());
        if (!m) {
            Console::LogError("Trying to invoke " + std::string(b->GetType().name()) + "." +
                              p.method + ", which is not a registered method without arguments.");
            // Drops the target's other waiting calls of this name, which would fail the same way.
            CancelInvoke(*b, &p.method);
            continue;
        }
        // A standard exception is logged here so that the remaining due calls still run.
        try {
            m->invoke(b, Args());
        } catch (const std::exception& e) {
            Console::LogException(e);
        }
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return !p.live || !p.target; });
}

}  // namespace engine
