#include "heroes/base/vek_base.hpp"

#include <algorithm>

#include "feedback/sound_holders.hpp"
#include "net/rpc_security.hpp"
#include "objects/vegetation.hpp"

std::vector<engine::Ref<TestMarvadiAnim>>& VekBase::veks() {
    static engine::EngineLocal<std::vector<engine::Ref<TestMarvadiAnim>>> list;
    return *list;
}

void VekBase::Awake() {
    isHero = true;
    TestMarvadiAnim::Awake();
    veks().emplace_back(this);
    // The voice set the hero's template dressed it in, if any.
    if (!soundHolderVoice) soundHolderVoice = GetComponentInChildren<SoundHolderVoice>();
}

void VekBase::Start() {
    TestMarvadiAnim::Start();
    // The sync is on from the start on every peer alike, the owner's too, so
    // that a copy and its owner agree on it to the end (a death or the exit
    // portal turns it off everywhere); the owner sends its states from the
    // hero's first frame, so that every copy stands where the hero does
    // before its player first moves it (it may fall, be carried or be put
    // somewhere meanwhile).
    SetSyncingInternal(true);
}

void VekBase::Update() {
    TestMarvadiAnim::Update();
    // Heroes push the plants they walk over, and curl alien fronds.
    WavyGrassEffector::Push(*this);
    RunFlexPowers();
    RunPerks();
    if (performanceEnhanced) RunPerformanceEnhanced();
}

void VekBase::OnDestroy() {
    std::erase_if(veks(), [this](const auto& v) { return !v || v.get() == this; });
    TestMarvadiAnim::OnDestroy();
}

KAVOX_REGISTER(VekBase) {
    // The owner's word that its hero came back with holy water.
    AllowedRPC(t, "HolyWaterReviveRPC", &VekBase::HolyWaterReviveRPC, RpcRule::OwnerOnly);
    // The pocketed specials and steroids: only the hero's owner says a hero
    // throws, releases, slows time or takes steroids.
    AllowedRPC(t, "ThrowAirstrikeGrenade", &VekBase::ThrowAirstrikeGrenade, RpcRule::OwnerOnly);
    AllowedRPC(t, "ThrowMechDropGrenade", &VekBase::ThrowMechDropGrenade, RpcRule::OwnerOnly);
    AllowedRPC(t, "ThrowAlienPheromoneGrenade", &VekBase::ThrowAlienPheromoneGrenade,
               RpcRule::OwnerOnly);
    AllowedRPC(t, "TimeSlowSpecialRPC", &VekBase::TimeSlowSpecialRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "ReleaseRemoteControlCar", &VekBase::ReleaseRemoteControlCar, RpcRule::OwnerOnly);
    AllowedRPC(t, "UseSteroids", &VekBase::UseSteroids, RpcRule::OwnerOnly);
    AllowedRPC(t, "UseSteroidsForDuration", &VekBase::UseSteroidsForDuration, RpcRule::OwnerOnly);
    AllowedRPC(t, "ShareSteroidsRPC", &VekBase::ShareSteroidsRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "ReducePockettedSpecialAmmo", &VekBase::ReducePockettedSpecialAmmo,
               RpcRule::OwnerOnly);
}
