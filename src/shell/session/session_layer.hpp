#pragma once
// The connection layer with rooms: creating, finding, joining and leaving a
// room, the room this peer hosts or joined, the rooms a lobby query found and the
// events menus learn of them by. The local-network layer derives from it.

#include <memory>
#include <string>
#include <vector>

#include "engine/util/event.hpp"
#include "net/connection_layer.hpp"
#include "session/rooms/room_info.hpp"

// Progress of creating or joining a room.
enum class ConnectionState : std::int32_t {
    Connected = 0,
    Hosting = 1,
    Disconnected = 2,
    Connecting = 3,
};

class SessionLayer : public ConnectionLayer {
  public:
    // ---- shared by whatever layer is current (one table per engine) ----
    static ConnectionState GetConnectionState();
    static void SetConnectionState(ConnectionState state);
    // The rooms the last lobby query found.
    static std::vector<std::shared_ptr<RoomInfo>>& LobbyList();
    static bool& matchQueryHandled();
    static bool& queryCancelled();
    // A lobby query completed: the rooms found.
    static engine::Event<const std::vector<std::shared_ptr<RoomInfo>>&>& ReceiveLobbyListing();
    // A join failed; the text says why (empty when no reason is known).
    static engine::Event<const std::string&>& FailedToJoinGame();
    static engine::Event<>& ConnectionClosed();
    static engine::Event<>& MatchingError();
    // The room this peer was in no longer exists.
    static engine::Event<>& GameDestroyed();
    static bool HasLobbyListingCB() { return !ReceiveLobbyListing().empty(); }
    // The current layer when it has rooms, else null.
    static SessionLayer* Current();

    // ---- what a layer with rooms offers ----
    virtual std::string Host() const { return "undefined"; }
    // The hosting player's name.
    virtual std::string HostName() const;
    virtual bool CanCreateHostConnection() const { return true; }
    virtual bool CanEditLobbyName() const { return false; }
    virtual bool CanInviteFriends() const { return false; }
    virtual bool ReadyToFindLobby() const { return true; }
    virtual void CreateMatch();
    virtual void FindLobby() = 0;
    // Joins a room (leaving any session first). `password` is what the player
    // typed for a private room; the host checks it.
    virtual void JoinLobby(std::shared_ptr<RoomInfo> lobby, int userID, std::string password = "");
    void LeaveMatch(int userId) override;
    void UpdateRoomInfo(bool refresh, bool refreshMachineSpecificsOnly) override;
    virtual void PromptForInvite(int /*controller*/) {}

    // The room this peer is in; without one it plays alone (offline).
    const std::shared_ptr<RoomInfo>& Room() const { return room_; }
    const std::string& matchDetails() const { return matchDetails_; }

  protected:
    void OnCreatedLobby(std::shared_ptr<RoomInfo> createdLobby, const IDWrapper& owner);
    void OnJoinedLobby(std::shared_ptr<RoomInfo> joinedLobby, const IDWrapper& joinedPlayer);
    // Leaves any session: the whole disconnect, then the slots and campaign go.
    void DestroyLobby();
    void CleanupLobby();
    void SetNewLobbyRoom(std::shared_ptr<RoomInfo> newRoom);
    void SetRoom(std::shared_ptr<RoomInfo> room) { TakeRoom(std::move(room)); }
    void OnFailedToJoinGame(const std::string& reason);
    void OnReceiveLobbyListing(const std::vector<std::shared_ptr<RoomInfo>>& rooms);

  private:
    // Every change of room goes through here, which keeps the offline flag.
    void TakeRoom(std::shared_ptr<RoomInfo> room) {
        room_ = std::move(room);
        SetOffline(!room_);
    }
    std::shared_ptr<RoomInfo> room_;
    std::string matchDetails_;
};
