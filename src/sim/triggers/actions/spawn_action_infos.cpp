/*
 * Lists the stored fields of the three spawn records and bounds the group sizes of the enemy one.
 * Each Fields template visits the base record first, then its own members under their stored
 * names. The sizes need care because a count also encodes the kind of unit, so CheckRead limits
 * them without moving a count into another kind's range.
 */
#include "triggers/actions/spawn_action_infos.hpp"

#include <algorithm>

#include "map/record_fields.hpp"

template <class Self, class F>
void SpawnMooksActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("mooksCount", a.mooksCount);
    f.Field("mooksSuicideCount", a.mooksSuicideCount);
    f.Field("tumble", a.tumble);
    f.Field("parachute", a.parachute);
    f.Field("isAlert", a.isAlert);
    f.Field("isOnFire", a.isOnFire);
    f.Field("xRange", a.xRange);
    f.Field("yRange", a.yRange);
    f.Field("spawnTruck", a.spawnTruck);
    f.Field("spawnUndead", a.spawnUndead);
    f.Field("spawnBoomer", a.spawnBoomer);
    f.Field("spawnSatan", a.spawnSatan);
}

TRIGGER_ACTION_RECORD_IO(SpawnMooksActionInfo)

void SpawnMooksActionInfo::CheckRead() {
    const std::int32_t c = mooksCount;
    // Each kind's range is capped on its own: 45 becomes 30, -50 becomes -30, 150 becomes 130 and
    // 250 becomes 230. One clamp to 30 for all would turn strong soldiers and agents into ordinary
    // ones.
    if (c < 100)
        mooksCount = std::clamp(c, -kMaxGroup, kMaxGroup);
    else if (c < 200)
        mooksCount = std::min(c, 100 + kMaxGroup);
    else
        mooksCount = std::min(c, 200 + kMaxGroup);
    // The sign survives, so -50 becomes -30 and still means dogs; the small negative numbers that
    // choose a vehicle pass unchanged.
    mooksSuicideCount = std::clamp(mooksSuicideCount, -kMaxGroup, kMaxGroup);
}

template <class Self, class F>
void SpawnResourceActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("resourceName", a.resourceName);
    f.Field("callMethod", a.callMethod);
    f.Field("newObjectTag", a.newObjectTag);
}

TRIGGER_ACTION_RECORD_IO(SpawnResourceActionInfo)

template <class Self, class F>
void SpawnBlockActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("groundType", a.groundType);
    f.Field("disturbed", a.disturbed);
}

TRIGGER_ACTION_RECORD_IO(SpawnBlockActionInfo)
