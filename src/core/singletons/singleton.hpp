#pragma once
// A plain object made on first access and kept for the run. Each engine keeps its
// own instance, so peers in one process never share one.

#include <memory>

#include "engine/engine.hpp"

template <class T>
class Singleton {
  public:
    static T& Instance() {
        auto& slot = instance_.get();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }

  private:
    static inline engine::EngineLocal<std::unique_ptr<T>> instance_;
};
