#pragma once
// The acknowledgement that a request to the host and its reply carry. The
// requests this peer made wait in a table until their reply arrives, and are
// sent again to the new host when the host changes.

#include <cstddef>
#include <string>

#include "net/connection_layer.hpp"
#include "net/ids.hpp"

struct Ack {
    NID AckID;
    bool IsResponse = false;
    std::string methodName;

    Ack() = default;
    // A new request with a fresh id owned by this peer.
    explicit Ack(std::string method);
    Ack(NID id, bool isResponse, std::string method)
        : AckID(std::move(id)), IsResponse(isResponse), methodName(std::move(method)) {}

    // Routes every waiting request again (after a change of host). Requests that
    // have waited longer than kStaleSeconds, or belong to another session, are
    // dropped first.
    static void ResendServerRequests();
    // Keeps a request this peer sends until its reply arrives.
    static void RememberRequest(const NID& id, const CallRecord& record);
    static void Clear();
    static std::size_t WaitingCount();
    static bool IsWaiting(const NID& id);
    // Drops requests nobody will answer any more.
    static void ClearStale();
    static constexpr double kStaleSeconds = 30.0;
    // The most requests waiting at once; past it the oldest is dropped.
    static constexpr std::size_t kMaxWaiting = 256;

    std::string ToString() const;
};
