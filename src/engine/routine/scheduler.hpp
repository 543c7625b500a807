#pragma once
// The per-engine table of running routines and of delayed calls by name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class Behaviour;
struct TimeState;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by `owner` (may be null) and runs it to its first wait.
    RoutineId Start(Routine routine, Object* owner);
    void Stop(RoutineId id);
    void StopAllOf(const Object* owner);
    bool IsRunning(RoutineId id) const { return roots_.count(id) != 0; }
    std::size_t RunningCount() const { return roots_.size(); }

    // Called from the awaitables.
    void Park(std::coroutine_handle<> h, WaitKind kind, double seconds);

    // Resume what waits for the given step. Frame: next-frame and seconds.
    // EndOfFrame: its own waits.
    void RunFrameStep();
    void RunEndOfFrame();

    // Delayed calls by method name, run in the frame step after the routines.
    void Invoke(Behaviour& target, std::string method, double delay);
    void CancelInvoke(const Object& target, const std::string* method);
    bool IsInvoking(const Object& target, const std::string& method) const;
    void RunInvokes();

  private:
    struct Root {
        Routine::Handle handle;
        std::uint32_t ownerSlot = 0;
        std::uint32_t ownerGeneration = 0;
    };
    struct Wait {
        RoutineId root = 0;
        std::coroutine_handle<> handle;
        WaitKind kind = WaitKind::NextFrame;
        double until = 0;
        std::uint64_t parkedFrame = 0;
        bool live = true;
    };
    struct PendingInvoke {
        Ref<Behaviour> target;
        std::string method;
        double at = 0;
        std::uint64_t sequence = 0;
        bool live = true;
    };

    void Resume(Wait w);
    void FinishIfDone(RoutineId id);
    void AfterResume(RoutineId id);
    void RunKind(bool (*matches)(const Wait&, const RoutineScheduler&));
    void Compact();

    const TimeState& time_;
    std::map<RoutineId, Root> roots_;  // ordered by start
    std::vector<Wait> waits_;          // in parking order
    RoutineId nextId_ = 1;
    RoutineId current_ = 0;
    RoutineId stopSelf_ = 0;
    std::vector<PendingInvoke> invokes_;
    std::uint64_t invokeSequence_ = 0;
};

}  // namespace engine
