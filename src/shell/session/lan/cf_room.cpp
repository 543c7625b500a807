/*
 * Merges received descriptions into a room record, looks up members, and passes a host's refreshed
 * room on to the local-network layer.
 */
#include "session/lan/cf_room.hpp"

#include <algorithm>

#include "session/lan/lan_layer.hpp"

void CFRoom::ApplyRoom(const std::string& id, const std::string& info,
                       const std::vector<std::string>* memberIds) {
    if (!id.empty()) roomId = id;
    if (memberIds) members = *memberIds;
    if (!info.empty()) {
        invalidInfo = false;
        DecodeGameInfo(info);
    }
}

bool CFRoom::HasMember(const std::string& peerId) const {
    return std::find(members.begin(), members.end(), peerId) != members.end();
}

void CFRoom::PushUpdatedInfo(bool refresh, bool machineSpecificsOnly) {
    RoomInfo::PushUpdatedInfo(refresh, machineSpecificsOnly);
    if (!refresh) return;
    // Runs after the base class has refreshed the information; a peer that is not hosting
    // publishes nothing.
    if (LanLayer* lan = LanLayer::Instance(); lan && lan->IsHost()) lan->PushRoomInfo(this);
}
