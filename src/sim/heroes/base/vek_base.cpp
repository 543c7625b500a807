#include "heroes/base/vek_base.hpp"

#include <algorithm>

#include "net/rpc_security.hpp"

std::vector<engine::Ref<TestMarvadiAnim>>& VekBase::veks() {
    static engine::EngineLocal<std::vector<engine::Ref<TestMarvadiAnim>>> list;
    return *list;
}

void VekBase::Awake() {
    isHero = true;
    TestMarvadiAnim::Awake();
    veks().emplace_back(this);
}

void VekBase::Start() {
    TestMarvadiAnim::Start();
    // Copies follow their owner's sync from the start; the owner starts sending
    // once its hero first moves.
    SetSyncingInternal(!IsMine());
}

void VekBase::Update() {
    TestMarvadiAnim::Update();
    RunFlexPowers();
    RunPerks();
    if (IsMine() && !Syncronize() && MustSync() && (left || right || up || down))
        SetSyncingInternal(true);
}

void VekBase::OnDestroy() {
    std::erase_if(veks(), [this](const auto& v) { return !v || v.get() == this; });
    TestMarvadiAnim::OnDestroy();
}

KAVOX_REGISTER(VekBase) {
    // The owner's word that its hero came back with holy water.
    AllowedRPC(t, "HolyWaterReviveRPC", &VekBase::HolyWaterReviveRPC, RpcRule::OwnerOnly);
}
