#pragma once
// A call's record written in place at the end of a writer: the fields before its
// arguments, then the arguments, written straight after them by whoever makes
// the call, then their count put in and the fields after them. The bytes are the
// ones wire::Serialize writes for the call holding those arguments, so a call
// goes into a batch without its arguments being copied into the call record and
// the record into the batch.
//
//   wire::CallInPlace call(batch, header);          // header: the call, no arguments
//   wire::Serialize(position, call.writer());       // each argument's record
//   std::span<const std::uint8_t> record = call.Finish();
//
// The usual form of a call on an object (a short method name, present peer ids)
// is written here, inlined; every other form by the call's field list.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/byte_io.hpp"
#include "net/rpc_objects.hpp"
#include "net/wire_fields.hpp"
#include "net/wire_traits.hpp"

namespace wire {

class CallInPlace {
  public:
    // Starts the record of `call` at the end of `w`; the call's own arguments
    // are not written, and the call must outlive this.
    KAVOX_WIRE_INLINE CallInPlace(WireWriter& w, const NonStaticRPCObject& call)
        : w_(w), call_(&call), start_(w.size()) {
        const NID& id = call.targetID;
        const std::string& method = call.methodName.str();
        if (!IsShortText(method) || !id.OwnerID().present() || !call.messageInfo.sender.present() ||
            !call.messageInfo.destination.present()) {
            StartByFields(call);
            return;
        }
        // The key, the id (key and 8 bytes), the session (2), the name's key and
        // text, the flag, the arguments' key and their count, put in at the end.
        const std::size_t name = method.size();
        std::uint8_t* p = w.Take(20 + name);
        p[0] = WireTraits<NonStaticRPCObject>::Key;
        p[1] = WireTraits<NID>::Key;
        p[2] = id.Sid().AsByte();
        p[3] = id.OwnerID().AsByte();
        PutNumber(id.GameObjectID(), p + 4);
        PutNumber(id.ComponentID(), p + 8);
        p[10] = WireTraits<SID>::Key;
        p[11] = call.sessionID.AsByte();
        p[12] = WireTraits<std::string>::Key;
        p[13] = static_cast<std::uint8_t>(name);
        detail::PutRun(p + 14, method);
        p[14 + name] = call.executeImmediately ? 1 : 0;
        p[15 + name] = WireTraits<std::vector<std::uint8_t>>::Key;
        argumentsAt_ = w.size();
    }
    CallInPlace(WireWriter& w, const StaticRPCObject& call);
    // A record begun and not finished (an argument that could not be written)
    // is taken back out: the writer holds what it held before.
    KAVOX_WIRE_INLINE ~CallInPlace() {
        if (open_) Abandon();
    }
    CallInPlace(const CallInPlace&) = delete;
    CallInPlace& operator=(const CallInPlace&) = delete;

    WireWriter& writer() { return w_; }
    // Where the record starts in the writer, and its arguments written so far.
    std::size_t start() const { return start_; }
    std::span<const std::uint8_t> arguments() const { return w_.view().subspan(argumentsAt_); }
    // Ends the record; its bytes, at the end of the writer.
    KAVOX_WIRE_INLINE std::span<const std::uint8_t> Finish() {
        const std::size_t args = w_.size() - argumentsAt_;
        if (tail_ || args > 0x7fffffffu) return FinishByFields();
        const MessageInfo& m = static_cast<const NonStaticRPCObject*>(call_)->messageInfo;
        std::uint8_t* p = w_.Take(11);
        PutNumber(static_cast<std::int32_t>(args), p - args - 4);
        p[0] = WireTraits<MessageInfo>::Key;
        PutNumber(m.timeStamp, p + 1);
        p[9] = m.sender.AsByte();
        p[10] = m.destination.AsByte();
        open_ = false;
        return w_.view().subspan(start_);
    }
    // Takes the record back out of the writer.
    void Abandon();

  private:
    void StartByFields(const NonStaticRPCObject& call);
    std::span<const std::uint8_t> FinishByFields();

    WireWriter& w_;
    const void* call_;
    // Writes the fields after the arguments of a call written by its field list
    // (none for the usual form).
    void (*tail_)(const void* call, WireWriter& w) = nullptr;
    std::size_t start_;
    std::size_t argumentsAt_ = 0;
    bool open_ = true;
};

}  // namespace wire
