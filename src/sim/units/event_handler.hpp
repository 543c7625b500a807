#pragma once
// A no-argument event: handlers are added and removed one at a time and run in
// the order they were added.

#include <functional>
#include <utility>
#include <vector>

class EventHandler {
  public:
    using Handler = std::function<void()>;
    // Returns a token that removes this handler again.
    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Remove(int token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Raise() const {
        auto copy = handlers_;  // a handler may unsubscribe itself
        for (auto& h : copy) h.second();
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};
