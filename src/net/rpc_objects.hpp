#pragma once
// The data of one remote call as it travels: the method by name, its encoded
// arguments and where it goes. Running calls is the remote-call controller's.

#include <cstdint>
#include <string>
#include <vector>

#include "net/call_arguments.hpp"
#include "net/ids.hpp"
#include "net/message_info.hpp"
#include "net/wire_value.hpp"

struct RPCObject {
    std::string methodName;
    // The arguments as a parameter list (travelling as a byte array).
    CallArguments parametersasBytes;
    MessageInfo messageInfo;
    SID sessionID;
    bool executeImmediately = false;
    // These stay with the sending peer.
    bool isAdminRPC = false;
    std::int32_t sizeInBytes = 0;
    bool debugMode = false;
};

// A call on one network object or component.
struct NonStaticRPCObject : RPCObject {
    NonStaticRPCObject() = default;
    // A record about to be read from the wire: its id is made as a read id
    // starts (no name), inline, rather than as a made-up id with its name.
    struct ToRead {};
    explicit NonStaticRPCObject(ToRead) : targetID(SID::NoID(), PID::NoID(), 0, 0) {}

    NID targetID;
};

// A call of a static method of a class.
struct StaticRPCObject : RPCObject {
    TypeRef classType;
};
