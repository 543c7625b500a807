#pragma once
// The data of one remote call as it travels: the method by name, its encoded
// arguments and where it goes. Running calls is the remote-call controller's.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "net/call_arguments.hpp"
#include "net/ids.hpp"
#include "net/message_info.hpp"
#include "net/method_name.hpp"
#include "net/wire_value.hpp"

struct RPCObject {
    RPCObject() = default;

    MethodName methodName;
    // The arguments as a parameter list (travelling as a byte array).
    CallArguments parametersasBytes;
    MessageInfo messageInfo;
    SID sessionID;
    bool executeImmediately = false;
    // These stay with the sending peer.
    bool isAdminRPC = false;
    std::int32_t sizeInBytes = 0;
    bool debugMode = false;

    // The fields that travel, as a record read from the wire gives them: each
    // made once with its value, not made blank first and then overwritten.
    struct ReadFields {
        const std::string* registeredName;
        std::string_view name;
        const std::uint8_t* arguments;
        std::size_t argumentBytes;
        // The end of the bytes the arguments lie in (more of them may be read).
        const std::uint8_t* readable;
        double timeStamp;
        std::uint8_t sender;
        std::uint8_t destination;
        std::uint8_t session;
        bool executeImmediately;
    };

  protected:
    [[gnu::always_inline]] explicit RPCObject(const ReadFields& f)
        : methodName(f.registeredName ? MethodName::Registered(*f.registeredName)
                                      : MethodName(f.name)),
          parametersasBytes(f.arguments, f.arguments + f.argumentBytes, f.readable),
          messageInfo(PID(f.sender), PID(f.destination), f.timeStamp),
          sessionID(f.session),
          executeImmediately(f.executeImmediately) {}
};

// A call on one network object or component.
struct NonStaticRPCObject : RPCObject {
    NonStaticRPCObject() = default;
    // A record about to be read from the wire: its id is made as a read id
    // starts (no name), inline, rather than as a made-up id with its name.
    struct ToRead {};
    explicit NonStaticRPCObject(ToRead) : targetID(SID::NoID(), PID::NoID(), 0, 0) {}
    // A record read from the wire: its fields, and its id's payload (the
    // session, the owner, the object and the component in their eight bytes,
    // the numbers in this processor's order: read so on little-endian ones only).
    [[gnu::always_inline]] NonStaticRPCObject(const ReadFields& f, const std::uint8_t* id)
        : RPCObject(f), targetID(SID(id[0]), PID(id[1]), NumberU32(id + 2), NumberU16(id + 6)) {}

    NID targetID;

  private:
    static std::uint32_t NumberU32(const std::uint8_t* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static std::uint16_t NumberU16(const std::uint8_t* p) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
};

// A call of a static method of a class.
struct StaticRPCObject : RPCObject {
    TypeRef classType;
};
