#pragma once
// The fluid's own thread. It steps the water layer a tenth of a second of level
// time at a time, but only when the main thread hands it a step: the main
// thread does so at the frames where its level clock passes a tenth of a second
// (the fluid controller), and takes the step back at the next such frame,
// waiting for it there if the thread is slow. So every peer and every run steps
// the water the same number of times, with the same edits between the same two
// steps, and shows the same picture on the same frame, however fast the thread.
//
// What the main thread changes (pouring, removing, sources, which cells are
// walls or drains) is queued and handed over with the next step, applied by the
// thread before it, never during one. While a step is out the main thread
// leaves the layer alone; while none is out the thread does.
// Plain C++ with no engine in it; the fluid controller owns one.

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
    static constexpr float kStep = 0.1f;  // seconds of level time a step covers

    FluidThread() = default;
    FluidThread(const FluidThread&) = delete;
    FluidThread& operator=(const FluidThread&) = delete;
    ~FluidThread() { Exit(); }

    // Builds the water layer of that size and starts the thread, idle.
    void Setup(int width, int height);
    // Applied on the thread before the next step handed over (main thread).
    void Queue(Edit edit);
    // At a step's frame (main thread): takes back the step out, if any, and
    // hands over the queued edits and the next step. While paused it only
    // takes back: no step goes out and the edits wait.
    void Step();
    // Waits for the step out, if any, and takes it back (its picture becomes
    // the one published).
    void TakeBack();
    // Ends the thread and waits for it; a step out is finished first.
    void Exit();
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    bool Running() const { return thread_.joinable(); }

    // The picture of the last step taken back (empty before the first).
    std::shared_ptr<const FluidSimulator::Picture> Published() const;
    int Width() const { return water_ ? water_->Width : 0; }
    int Height() const { return water_ ? water_->Height : 0; }
    // Steps taken back so far.
    int Steps() const { return steps_; }
    // Takes back the step out, then reads the layer (main thread).
    void Inspect(const std::function<void(const FluidSimulator&)>& look);
    // Runs on the thread at the start of every step, before its edits (tests
    // slow the thread down with it).
    void SetBeforeStep(std::function<void()> hook);

  private:
    void ThreadFunction();
    std::unique_ptr<FluidSimulator> water_;
    // Main thread only.
    std::vector<Edit> queued_;
    std::shared_ptr<const FluidSimulator::Picture> taken_;
    bool paused_ = false, pending_ = false;  // pending: a step is out, not taken back
    int steps_ = 0;
    // Under the lock.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Edit> handed_;
    std::function<void()> beforeStep_;
    bool out_ = false, exit_ = false;
    std::thread thread_;
};
