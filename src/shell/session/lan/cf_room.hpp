#pragma once
// The room of the local-network layer: room information plus the room's id (the
// host's peer id) and its members' peer ids in order, the host first.

#include <string>
#include <vector>

#include "session/rooms/room_info.hpp"

class CFRoom : public RoomInfo {
  public:
    std::string roomId;
    std::vector<std::string> members;

    // Merges a room description: a non-empty id and info replace the record's
    // (the info decoded afresh, so its validity is its own); members, when
    // given, replace the list.
    void ApplyRoom(const std::string& id, const std::string& info,
                   const std::vector<std::string>* memberIds);
    bool HasMember(const std::string& peerId) const;
    std::int32_t GetRoomMemberCount() const override {
        return static_cast<std::int32_t>(members.size());
    }
    // A full refresh from the running game.
    void RefreshNow() { RefreshInfo(false); }
    // Refreshes the hosted room and makes the layer publish it.
    void PushUpdatedInfo(bool refresh, bool machineSpecificsOnly) override;
};
