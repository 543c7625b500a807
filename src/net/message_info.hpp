#pragma once
// When a remote call was made (network time in seconds), by whom and for whom.

#include "net/ids.hpp"

struct MessageInfo {
    double timeStamp = 0.0;
    PID sender;
    PID destination;

    MessageInfo() = default;
    MessageInfo(PID sender_, PID destination_, double timeStamp_)
        : timeStamp(timeStamp_), sender(std::move(sender_)), destination(std::move(destination_)) {}
};
