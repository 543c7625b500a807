#pragma once
// The fluid's own thread: it steps the water layer ten times a second and
// publishes each step's picture. What the main thread changes (pouring,
// removing, sources, which cells are walls or drains) is queued and applied by
// the thread between two steps, never during one, so no edit races a step.
// Plain C++ with no engine in it; the fluid controller owns one.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "fluid/fluid_simulator.hpp"

class FluidThread {
  public:
    using Edit = std::function<void(FluidSimulator&)>;
    static constexpr float kStep = 0.1f;  // seconds between steps

    FluidThread() = default;
    FluidThread(const FluidThread&) = delete;
    FluidThread& operator=(const FluidThread&) = delete;
    ~FluidThread() { Exit(); }

    // Builds the water layer of that size and starts the thread.
    void Setup(int width, int height);
    // Runs on the thread before its next step.
    void Queue(Edit edit);
    // Ends the thread and waits for it.
    void Exit();
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    bool Running() const { return thread_.joinable(); }

    // The water layer's picture last published (empty before Setup).
    std::shared_ptr<const FluidSimulator::Picture> Published() const;
    int Width() const { return water_ ? water_->Width : 0; }
    int Height() const { return water_ ? water_->Height : 0; }
    // Steps run so far; waits until `steps` have run (false after `timeout`).
    int Steps() const { return steps_; }
    bool WaitForSteps(int steps, std::chrono::milliseconds timeout) const;
    // Reads the layer under the thread's lock (for tests and the benchmark).
    void Inspect(const std::function<void(const FluidSimulator&)>& look) const;

  private:
    void ThreadFunction();
    std::unique_ptr<FluidSimulator> water_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    std::vector<Edit> edits_;
    std::atomic<bool> exit_{false}, paused_{false};
    std::atomic<int> steps_{0};
    std::thread thread_;
};
