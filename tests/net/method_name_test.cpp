// A received call's method name: the table's own name when some class offers
// the method, a text of the call's own otherwise, on either way a call is read.

#include <gtest/gtest.h>

#include <string>

#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/type_serializer.hpp"

namespace {

template <class Call>
Call ReadBack(Call call, const std::string& name) {
    call.methodName = name;
    call.sessionID = SID(4);
    call.parametersasBytes = {1, 2, 3};
    call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 2.5);
    WireWriter w;
    wire::Serialize(call, w);
    WireReader r(w.view());
    Call out = wire::Read<Call>(r);
    EXPECT_TRUE(r.AtEnd());
    return out;
}

// A call on an object in its usual form is read in one go; a static call by
// its field list.
RPCObject ReadBack(const std::string& name, bool onAnObject) {
    if (onAnObject) {
        NonStaticRPCObject call;
        call.targetID = NID(SID(4), PID(std::uint8_t{6}), 9, 0);
        return ReadBack(call, name);
    }
    StaticRPCObject call;
    call.classType = TypeRef(TypeSerializer::Instance().GetType("GameState"));
    return ReadBack(call, name);
}

// Read in this order, so that a name one letter off the one found last (the
// first letter, the last, one in the middle; short and word-long names) is
// never taken for it. "Hit" and "HostOnlyReset" are the test unit's methods.
TEST(MethodNames, ARegisteredNameReadsAsTheTablesAndAnyOtherAsItsOwnText) {
    struct Case {
        const char* name;
        bool onAnObject;
        bool registered;
    };
    const Case cases[] = {
        {"Hit", true, true},
        {"Hiu", true, false},
        {"Git", true, false},
        {"Hit", false, true},
        {"HostOnlyReset", true, true},
        {"HostOnlyResez", true, false},
        {"GostOnlyReset", true, false},
        {"HostOnlyReset", true, true},
        {"HostOnlXReset", true, false},
        {"HostOnlyReset", false, true},
        {"NoClassOffersThisMethod", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.onAnObject ? " in one go" : " by fields"));
        const RPCObject read = ReadBack(c.name, c.onAnObject);
        EXPECT_EQ(read.methodName.str(), c.name);
        EXPECT_EQ(read.methodName.registered(), c.registered);
    }
}

// A call keeps its name when copied or moved, whichever kind it is.
TEST(MethodNames, ACopiedOrMovedCallKeepsItsName) {
    for (const char* name : {"Hit", "NoClassOffersThisMethod"}) {
        RPCObject read = ReadBack(name, true);
        const RPCObject copy = read;
        const RPCObject moved = std::move(read);
        EXPECT_EQ(copy.methodName.str(), name);
        EXPECT_EQ(moved.methodName.str(), name);
        EXPECT_EQ("Method " + copy.methodName + ".", std::string("Method ") + name + ".");
    }
}

}  // namespace
