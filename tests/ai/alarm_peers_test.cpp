// Two peers in one process, each with the alarm and trap of the same level: a
// trap set off on one peer sounds that peer's alarm only; the other's trap
// waits for its own peer's call.

#include <gtest/gtest.h>

#include <vector>

#include "ai/alarm_system.hpp"
#include "peer_group.hpp"

namespace {

TEST(AlarmPeers, ATrapSetOffOnOnePeerSoundsOnlyThatPeersAlarm) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    std::vector<engine::Ref<AlarmSystem>> alarms;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("alarm");
            go.transform().SetPosition({80.0f, 24.0f, 0.0f});
            auto& alarm = go.AddComponent<AlarmSystem>();
            alarm.alarmOn = false;
            alarms.emplace_back(&alarm);
            go.AddComponent<AlarmTrap>();
            return 0;
        });
    peers.Step(2);
    ASSERT_FALSE(alarms[0]->alarmOn || alarms[1]->alarmOn);
    peers.On(1, [] {
        AlarmTrap::SetOffNearbyAlarms(80.0f, 24.0f, 32.0f);
        return 0;
    });
    EXPECT_FALSE(alarms[0]->alarmOn) << "the host's alarm heard another peer's trap";
    EXPECT_TRUE(alarms[1]->alarmOn);
}

}  // namespace
