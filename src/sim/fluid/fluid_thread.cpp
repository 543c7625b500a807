/*
 * Passes the water layer between the main thread and a worker through one flag, out_, guarded by
 * mutex_. Step sets it, the worker clears it after updating, and both sleep on the same condition
 * variable. Step, Inspect and Exit go through TakeBack first, so none of them touches the layer
 * mid-step.
 */
#include "fluid/fluid_thread.hpp"

void FluidThread::Setup(int width, int height) {
    // Comes before the resets because it may take back a last step, which sets taken_ and steps_.
    Exit();
    water_ = std::make_unique<FluidSimulator>(FluidSimulator::FluidType::Water, 0, 0.1f, 1.0f, 8.0f,
                                              width, height);
    taken_.reset();
    steps_ = 0;
    pending_ = false;
    exit_ = false;
    thread_ = std::thread([this] { ThreadFunction(); });
}

void FluidThread::Queue(Edit edit) {
    queued_.push_back(std::move(edit));
}

void FluidThread::Step() {
    if (!Running()) return;
    TakeBack();
    if (paused_) return;
    {
        std::lock_guard lock(mutex_);
        handed_ = std::move(queued_);
        out_ = true;
    }
    pending_ = true;
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    queued_.clear();
    wake_.notify_all();
}

void FluidThread::TakeBack() {
    if (!Running() || !pending_) return;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return !out_; });
    }
    pending_ = false;
    // The thread is idle until the next hand-over: the layer is the main
    // thread's to read.
    taken_ = water_->Published();
    ++steps_;
}

void FluidThread::Exit() {
    if (!thread_.joinable()) return;
    // The thread tests exit_ before running a step, so setting it earlier could drop one and leave
    // out_ true.
    TakeBack();
    {
        std::lock_guard lock(mutex_);
        exit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::shared_ptr<const FluidSimulator::Picture> FluidThread::Published() const {
    if (!taken_) return std::make_shared<const FluidSimulator::Picture>();
    return taken_;
}

void FluidThread::Inspect(const std::function<void(const FluidSimulator&)>& look) {
    TakeBack();
    if (water_) look(*water_);
}

void FluidThread::SetBeforeStep(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    beforeStep_ = std::move(hook);
}

void FluidThread::ThreadFunction() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return out_ || exit_; });
        if (exit_) return;
        std::vector<Edit> edits = std::move(handed_);
        handed_.clear();
        // Copied under the lock, so SetBeforeStep can replace the hook while this step runs the
        // old one.
        const std::function<void()> hook = beforeStep_;
        lock.unlock();
        if (hook) hook();
        // The main thread's edits land between steps.
        for (Edit& e : edits) e(*water_);
        water_->Update(kStep);
        water_->UpdateDrawInfo();
        lock.lock();
        out_ = false;
        wake_.notify_all();
    }
}
