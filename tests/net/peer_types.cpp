/*
 * Registers TestUnit's callable methods by name, with a rule for who may call them, and its synced
 * property.
 */
#include "test_unit.hpp"

KAVOX_REGISTER(TestUnit) {
    AllowedRPC(t, "Hit", &TestUnit::Hit, RpcRule::Anyone);
    AllowedRPC(t, "HostOnlyReset", &TestUnit::HostOnlyReset, RpcRule::HostOnly);
    t.Method("Unlisted", &TestUnit::Unlisted);
    // The cast picks the int overload; the float one shares its name but gets no rule.
    AllowedRPC(t, "Overload", static_cast<void (TestUnit::*)(int)>(&TestUnit::Overload),
               RpcRule::Anyone);
    t.Method("Overload", static_cast<void (TestUnit::*)(float)>(&TestUnit::Overload));
    AllowedRPC(t, "Request", &TestUnit::Request, RpcRule::Anyone);
    AllowedRPC(t, "Reply", &TestUnit::Reply, RpcRule::HostOnly);
    t.Property("x", &TestUnit::x, {"Syncronize"});
}
