#pragma once
// Builds live triggers and actions from stored records: the action class by the
// record's kind, the trigger with its terrain snapshot, its actions and its
// set-up.

#include <memory>

#include "net/ids.hpp"
#include "triggers/trigger.hpp"

struct TriggerFactory {
    // Throws std::invalid_argument for a kind outside the table (naming it).
    static std::shared_ptr<TriggerAction> CreateAction(std::shared_ptr<TriggerActionInfo> info);
    static std::shared_ptr<Trigger> CreateTrigger(std::shared_ptr<TriggerInfo> info,
                                                  const NID& nid);
};
