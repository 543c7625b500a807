#pragma once

#include <cstddef>
#include <exception>
#include <string>

// Counts the items of one received list that could not be applied and reports them
// in one warning when the list is done: which list, how many, from whom and the first
// reason. A bad batch is seen without a line for every item in it.
class ReceiveDrops {
  public:
    explicit ReceiveDrops(std::string what) : what_(std::move(what)) {}
    ReceiveDrops(const ReceiveDrops&) = delete;
    ReceiveDrops& operator=(const ReceiveDrops&) = delete;
    ~ReceiveDrops();

    void Add(const std::exception& e) {
        if (count_++ == 0) first_ = e.what();
    }
    std::size_t Count() const { return count_; }

  private:
    std::string what_;
    std::size_t count_ = 0;
    std::string first_;
};
