/*
 * Lists the stored fields of the terrain actions' records. Each record has one Fields template
 * that starts with the base TriggerActionInfo fields and then visits its own, and writing, reading
 * and the least stored size go through shared helpers instead of separate field lists.
 */
#include "triggers/actions/destruction_action_infos.hpp"

#include "map/record_fields.hpp"

template <TriggerActionType Kind>
template <class Self, class F>
void CellDamageActionInfo<Kind>::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("damage", a.damage);
}

template <TriggerActionType Kind>
void CellDamageActionInfo<Kind>::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}
template <TriggerActionType Kind>
void CellDamageActionInfo<Kind>::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}
template <TriggerActionType Kind>
std::size_t CellDamageActionInfo<Kind>::MinStoredBytes() {
    return level::MinStoredBytesOf<CellDamageActionInfo>();
}

// The members are defined in this source file alone, so each kind in use needs its own
// instantiation here. A further kind without one would fail to link.
template class CellDamageActionInfo<TriggerActionType::Explosion>;
template class CellDamageActionInfo<TriggerActionType::Collapse>;
template class CellDamageActionInfo<TriggerActionType::Burn>;

template <class Self, class F>
void BombardmentActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("repeat", a.repeat);
    f.Field("fireBall", a.fireBall);
    f.Field("fireBallVertical", a.fireBallVertical);
    f.Field("damage", a.damage);
}

TRIGGER_ACTION_RECORD_IO(BombardmentActionInfo)
