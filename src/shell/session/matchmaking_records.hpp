#pragma once
// The records of the in-house matchmaking stack: a peer's id (its public and
// local endpoints), a lobby and a request to or from the matchmaking server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/ip_endpoint.hpp"

struct RevaZedID {
    IPEndPoint localEndpoint;
    IPEndPoint publicEndpoint;

    RevaZedID() = default;
    RevaZedID(IPEndPoint local, IPEndPoint public_)
        : localEndpoint(std::move(local)), publicEndpoint(std::move(public_)) {}

    const IPEndPoint& LocalEndpoint() const { return localEndpoint; }
    const IPEndPoint& PublicEndpoint() const { return publicEndpoint; }
    std::string ToString() const {
        return localEndpoint.ToString() + ":" + publicEndpoint.ToString();
    }
    bool operator==(const RevaZedID&) const = default;
};

struct RevaZedLobby {
    std::int32_t id = 0;
    std::vector<RevaZedID> members;
    // The room information in its encoded text form (fields joined by the room's
    // delimiter); the lobby code encodes and decodes it.
    std::string encodedGameInfo;
    bool operator==(const RevaZedLobby&) const = default;
};

struct MatchMakingServerRequest {
    enum class RequestType : std::int32_t {
        LobbylistResponse = 0,
        LobbylistRequest = 1,
        LobbyCreateResponse = 2,
        LobbyCreateRequest = 3,
        LobbyJoinResponse = 4,
        LobbyJoinRequest = 5,
        LobbyJoinFailed = 6,
        PlayerHasJoinedNotification = 7,
        PlayerHasLeftNotification = 8,
        RequestPublicIP = 9,
        ResponseWithPublicIP = 10,
        NatPunch = 11,
        RequestPunchthrough = 12,
        PunchCommandFromServer = 13,
        LobbyDataUpdate = 14,
    };

    RequestType type = RequestType::LobbylistResponse;
    RevaZedID sender;
    RevaZedID releventID;
    std::optional<std::vector<RevaZedLobby>> lobbyList;
    std::optional<RevaZedLobby> lobby;
    std::vector<std::uint8_t> byteData;
    bool operator==(const MatchMakingServerRequest&) const = default;
};

KAVOX_WIRE_RECORD(RevaZedID, "RevaZedID");
KAVOX_WIRE_RECORD(RevaZedLobby, "RevaZedLobby");
KAVOX_WIRE_RECORD(MatchMakingServerRequest, "MatchMakingServerRequest");
