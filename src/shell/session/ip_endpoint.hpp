#pragma once
// An address and port of the in-house matchmaking stack, in text form.

#include <cstdint>
#include <string>

#include "net/wire_traits.hpp"

struct IPEndPoint {
    std::string address = "0.0.0.0";  // numeric form: dotted decimal for IPv4
    std::int32_t port = 0;

    IPEndPoint() = default;
    IPEndPoint(std::string address_, std::int32_t port_)
        : address(std::move(address_)), port(port_) {}
    std::string ToString() const { return address + ":" + std::to_string(port); }
    bool operator==(const IPEndPoint&) const = default;
};

KAVOX_WIRE_RECORD(IPEndPoint, "IPEndPoint");
