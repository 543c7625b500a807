#pragma once
// How many objects of a class are alive in the process: a member that counts
// itself in when its owner is made or copied and out when it goes. A search of
// the engine for a kind of component asks it first: with none alive there is
// none to find. The engine's templates are patterns to copy that no search
// finds: an owner made while a template is built is not counted (its copies
// are).

#include <atomic>

#include "engine/object/template_build.hpp"

template <class Owner>
class LiveCount {
  public:
    LiveCount() noexcept : counted_(!engine::BuildingTemplate()) {
        if (counted_) count_.fetch_add(1, std::memory_order_relaxed);
    }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() {
        if (counted_) count_.fetch_sub(1, std::memory_order_relaxed);
    }

    static bool AnyAlive() noexcept { return count_.load(std::memory_order_relaxed) > 0; }

  private:
    bool counted_;
    static inline std::atomic<int> count_{0};
};
