// What a hero meets in the level: checkpoints it reaches and caged prisoners it
// begins to free.

#include <cmath>

#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"
#include "units/unit_world.hpp"

bool Map::CheckCheckPoint(float xI, float x, float y, TestMarvadiAnim* activatingCharacter) {
    const auto& list = State().checkPoints;
    if (!list.Exists()) return false;
    const int current = UnitWorld::Current().GetCurrentCheckPointID();
    bool result = false;
    // A copy: activation may change the list.
    const auto points = list.Entries();
    for (const engine::Ref<CheckPoint>& ref : points) {
        CheckPoint* cp = ref.get();
        if (cp == nullptr) continue;
        if (cp->activated && cp->checkPointID == current) continue;
        const engine::Vector3 p = cp->transform().position();
        // Running towards it faster than 30 takes it only at close range.
        const bool fast = std::abs(xI) > 30.0f && (xI > 0.0f) == (p.x - x > 0.0f);
        const float reach = fast ? 10.0f : 48.0f;
        if (std::abs(p.x - x) > reach || std::abs(p.y + 20.0f - y) > 40.0f || cp->IsBlockedByUnit())
            continue;
        // A checkpoint is taken on its owner's word alone (the host's: it is
        // a level object), from the hero as the owner shows it; every other
        // peer shows the same hero reach it a little later and waits for
        // that word. A word that waits for its moment here is not sent again.
        if (cp->TakingWaits()) continue;
        if (cp->activated) {
            if (cp->IsMine())
                Networking::RPC(PID::TargetAll(), RpcSignature(*cp, "ReactivateInternal"), true);
            continue;
        }
        if (cp->IsMine())
            Networking::RPC(PID::TargetAll(), RpcSignature(*cp, "ActivateInternal"), true);
        if (cp->invisibleCheckPoint) continue;
        // The perk event and the bombardment's extra time come with the roguelike.
        if (activatingCharacter != nullptr) activatingCharacter->PlayYeahSound(0.3f);
        result = true;
    }
    return result;
}

bool Map::CheckRescueVeks(int playerNum, float x, float y, float range) {
    const auto& cages = State().cages;
    if (!cages.Exists()) return false;
    for (const engine::Ref<Cage>& ref : cages.Entries()) {
        Cage* cage = ref.get();
        if (cage == nullptr || cage->collapsed || cage->rescuingPlayer >= 0) continue;
        // The prisoner stands in the cage; a hero beside the bars reaches it.
        const engine::Vector3 p = cage->transform().position();
        if (std::abs(p.x - x) - 8.0f > range || std::abs(p.y - y) - 8.0f > range) continue;
        cage->rescuingPlayer = playerNum;
        return true;
    }
    return false;
}
