/*
 * Carries a session through its states and passes its outcomes on as events. Creating or joining
 * sets Connecting; the OnCreatedLobby and OnJoinedLobby callbacks then take the room and move on
 * to Hosting or Connected, and LeaveMatch returns to Disconnected. The state, the room list and
 * the events sit in one shared holder behind static accessors, not in the layer object, while the
 * room belongs to the layer.
 */
#include "session/session_layer.hpp"

#include "engine/engine.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"

namespace {
struct SharedState {
    ConnectionState connectionState = ConnectionState::Disconnected;
    std::vector<std::shared_ptr<RoomInfo>> lobbyList;
    bool matchQueryHandled = false;
    bool queryCancelled = false;
    engine::Event<const std::vector<std::shared_ptr<RoomInfo>>&> receiveLobbyListing;
    engine::Event<const std::string&> failedToJoinGame;
    engine::Event<> connectionClosed;
    engine::Event<> matchingError;
    engine::Event<> gameDestroyed;
};
engine::EngineLocal<SharedState> shared;
}  // namespace

ConnectionState SessionLayer::GetConnectionState() {
    return shared->connectionState;
}
void SessionLayer::SetConnectionState(ConnectionState state) {
    shared->connectionState = state;
}
// Hands out the list itself, so changes made through the reference are seen by every other caller.
std::vector<std::shared_ptr<RoomInfo>>& SessionLayer::LobbyList() {
    return shared->lobbyList;
}
bool& SessionLayer::matchQueryHandled() {
    return shared->matchQueryHandled;
}
bool& SessionLayer::queryCancelled() {
    return shared->queryCancelled;
}
engine::Event<const std::vector<std::shared_ptr<RoomInfo>>&>& SessionLayer::ReceiveLobbyListing() {
    return shared->receiveLobbyListing;
}
engine::Event<const std::string&>& SessionLayer::FailedToJoinGame() {
    return shared->failedToJoinGame;
}
engine::Event<>& SessionLayer::ConnectionClosed() {
    return shared->connectionClosed;
}
engine::Event<>& SessionLayer::MatchingError() {
    return shared->matchingError;
}
engine::Event<>& SessionLayer::GameDestroyed() {
    return shared->gameDestroyed;
}

SessionLayer* SessionLayer::Current() {
    // Gives null when there is no layer or when it is of another kind, so callers must check.
    return dynamic_cast<SessionLayer*>(Connect::Layer());
}

std::string SessionLayer::HostName() const {
    return Connect::GetPlayerName(PID::ServerID());
}

void SessionLayer::CreateMatch() {
    SetConnectionState(ConnectionState::Connecting);
}

void SessionLayer::JoinLobby(std::shared_ptr<RoomInfo> lobby, int /*userID*/,
                             std::string password) {
    // The old game is torn down first: the cleanup empties the hero slots and drops the campaign,
    // and Connecting is set afterwards so that it stands whatever the teardown did to the state.
    DestroyLobby();
    SetConnectionState(ConnectionState::Connecting);
    SetNewLobbyRoom(std::move(lobby));
    Connect::SetPassword(std::move(password));
}

void SessionLayer::LeaveMatch(int /*userId*/) {
    TakeRoom(nullptr);
    SetConnectionState(ConnectionState::Disconnected);
}

void SessionLayer::UpdateRoomInfo(bool refresh, bool refreshMachineSpecificsOnly) {
    if (room_) room_->PushUpdatedInfo(refresh, refreshMachineSpecificsOnly);
}

void SessionLayer::OnCreatedLobby(std::shared_ptr<RoomInfo> createdLobby, const IDWrapper& owner) {
    // Logged before the move below, which empties createdLobby; from there on the room is reached
    // through room_. The pointer must not be null.
    engine::Console::Log("Created the room " + createdLobby->GameName);
    TakeRoom(std::move(createdLobby));
    // A non-empty password makes the room private, and EncodeGameInfo then sends the flag in its
    // place.
    room_->Password = Connect::Password();
    room_->PushUpdatedInfo(true, false);
    SetConnectionState(ConnectionState::Hosting);
    PlayerHasJoinedMatch(owner);
}

void SessionLayer::OnJoinedLobby(std::shared_ptr<RoomInfo> joinedLobby,
                                 const IDWrapper& joinedPlayer) {
    engine::Console::Log("Joined the room " + joinedLobby->GameName);
    // No password or refresh here, unlike in OnCreatedLobby: the details describe the host's game.
    TakeRoom(std::move(joinedLobby));
    SetConnectionState(ConnectionState::Connected);
    PlayerHasJoinedMatch(joinedPlayer);
}

void SessionLayer::DestroyLobby() {
    Connect::Disconnect();
    CleanupLobby();
}

void SessionLayer::CleanupLobby() {
    for (int slot = 0; slot < HeroController::kSlots; ++slot) HeroController::Dropout(slot);
    // With no campaign set, a later RefreshInfo reports 0 total levels.
    LevelSelectionController::Current().currentCampaign.reset();
}

void SessionLayer::SetNewLobbyRoom(std::shared_ptr<RoomInfo> newRoom) {
    // A null room leaves the current room and matchDetails_ untouched.
    if (!newRoom) return;
    // The room's password field is only its private flag: the password itself
    // is what the player typed (JoinLobby).
    matchDetails_ = newRoom->GameName + " " + newRoom->HostName;
    TakeRoom(std::move(newRoom));
}

void SessionLayer::OnFailedToJoinGame(const std::string& reason) {
    engine::Console::Log("Failed to join the game" + (reason.empty() ? "" : ": " + reason));
    // Listeners are told even when the reason is empty; the connection state is not changed here.
    FailedToJoinGame()(reason);
}

void SessionLayer::OnReceiveLobbyListing(const std::vector<std::shared_ptr<RoomInfo>>& rooms) {
    ReceiveLobbyListing()(rooms);
}
