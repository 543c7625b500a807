#include "fluid/fluid_thread.hpp"

void FluidThread::Setup(int width, int height) {
    Exit();
    water_ = std::make_unique<FluidSimulator>(FluidSimulator::FluidType::Water, 0, 0.1f, 1.0f, 8.0f,
                                              width, height);
    exit_ = false;
    thread_ = std::thread([this] { ThreadFunction(); });
}

void FluidThread::Queue(Edit edit) {
    std::lock_guard lock(mutex_);
    edits_.push_back(std::move(edit));
}

void FluidThread::Exit() {
    {
        std::lock_guard lock(mutex_);
        exit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const FluidSimulator::Picture> FluidThread::Published() const {
    if (!water_) return std::make_shared<const FluidSimulator::Picture>();
    return water_->Published();
}

bool FluidThread::WaitForSteps(int steps, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, timeout, [&] { return steps_ >= steps || exit_; }) &&
           steps_ >= steps;
}

void FluidThread::Inspect(const std::function<void(const FluidSimulator&)>& look) const {
    std::lock_guard lock(mutex_);
    if (water_) look(*water_);
}

void FluidThread::ThreadFunction() {
    using Clock = std::chrono::steady_clock;
    auto prevT = Clock::now();
    std::unique_lock lock(mutex_);
    while (!exit_) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - prevT).count();
        prevT = now;
        if (!paused_) {
            // The main thread's edits land between steps.
            std::vector<Edit> edits;
            edits.swap(edits_);
            for (Edit& e : edits) e(*water_);
            water_->Update(dt);
            water_->UpdateDrawInfo();
            ++steps_;
        }
        wake_.notify_all();
        const auto spent = Clock::now() - now;
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::duration<float>(kStep) - spent);
        if (rest.count() > 0) wake_.wait_for(lock, rest, [&] { return exit_.load(); });
    }
}
