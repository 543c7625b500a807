#pragma once
// The acknowledgement that a request to the host and its reply carry.

#include <string>

#include "net/ids.hpp"

struct Ack {
    NID AckID;
    bool IsResponse = false;
    std::string methodName;

    Ack() = default;
    Ack(NID id, bool isResponse, std::string method)
        : AckID(std::move(id)), IsResponse(isResponse), methodName(std::move(method)) {}
};
