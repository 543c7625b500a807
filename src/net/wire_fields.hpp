#pragma once
// A record's fields, listed once. Each record's WireTraits<T>::Fields names its
// fields in wire order and says how each travels:
//
//   f.Payload("name", field)        the field's own payload (its WireTraits), no key
//   f.Payload("name", field, Form)  the payload of another form (PeerByte, UShort, ...)
//   f.Record("name", field)         a whole record: key byte, then payload
//                                   (enumerations, optionals, arrays, objects included)
//
// The one list is walked by four visitors: the writer, the reader, the sizer (the
// fewest payload bytes a record can take, which bounds counts read from a peer)
// and the describer (the layout the golden tests pin). The writer and the reader
// are plain inlined calls: the names are for the describer alone.
//
//   // beside the type, in its header
//   KAVOX_WIRE_RECORD(GridPoint, "GridPoint");
//   // in its source file
//   template <class Self, class F>
//   void WireTraits<GridPoint>::Fields(Self& p, F& f) {
//       f.Payload("row", p.row);
//       f.Payload("collumn", p.collumn);
//   }
//   KAVOX_WIRE_RECORD_CODE(GridPoint);  // also registers it in the type table

#include <cstddef>
#include <string>

#include "net/ids.hpp"
#include "net/serialize.hpp"
#include "net/wire_registration.hpp"

namespace wire {

// The fewest bytes of a whole record: its key and at least one byte of payload.
inline constexpr std::size_t kMinRecordBytes = 2;

// A peer id as one byte. A missing id cannot be written; a read id is the plain
// value (not the own id that follows later changes).
struct PeerByte {
    static constexpr const char* Name = "peer byte";
    static constexpr std::size_t MinBytes = 1;
    KAVOX_WIRE_INLINE static void Write(const PID& v, WireWriter& w) {
        if (!v.present()) throw WireError("A peer id to be written is missing.");
        w.U8(v.AsByte());
    }
    KAVOX_WIRE_INLINE static void Read(PID& v, WireReader& r) { v = PID(r.U8()); }
};

struct UShort {
    static constexpr const char* Name = "ushort";
    static constexpr std::size_t MinBytes = 2;
    KAVOX_WIRE_INLINE static void Write(std::uint16_t v, WireWriter& w) { w.U16(v); }
    KAVOX_WIRE_INLINE static void Read(std::uint16_t& v, WireReader& r) { v = r.U16(); }
};

class FieldWriter {
  public:
    explicit FieldWriter(WireWriter& w) : w_(w) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v) {
        WireTraits<T>::Write(v, w_);
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v, Form) {
        Form::Write(v, w_);
    }
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        Serialize(v, w_);
    }

  private:
    WireWriter& w_;
};

class FieldReader {
  public:
    explicit FieldReader(WireReader& r) : r_(r) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v) {
        v = WireTraits<T>::Read(r_);
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v, Form) {
        Form::Read(v, r_);
    }
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, T& v) {
        if (!detail::ReadFast(r_, v)) v = Convert<T>(TypeSerializer::Instance().Deserialize(r_));
    }

  private:
    WireReader& r_;
};

class FieldSizer {
  public:
    template <class T>
    void Payload(const char*, const T&) {
        bytes += WireTraits<T>::MinBytes();
    }
    template <class T, class Form>
    void Payload(const char*, const T&, Form) {
        bytes += Form::MinBytes;
    }
    template <class T>
    void Record(const char*, const T&) {
        bytes += kMinRecordBytes;
    }
    std::size_t bytes = 0;
};

// The wire name a record field is written under (an optional's or a reference's
// value type; an object reference by its class).
template <class T>
std::string RecordName() {
    if constexpr (IsOptional<T>::value) {
        return RecordName<typename T::value_type>() + "?";
    } else if constexpr (IsRef<T>::value) {
        return RecordName<decltype(std::declval<T>().get())>();
    } else {
        return EntryOf<T>().name;
    }
}

class FieldDescriber {
  public:
    template <class T>
    void Payload(const char* name, const T&) {
        Add(name, WireTraits<T>::Name);
    }
    template <class T, class Form>
    void Payload(const char* name, const T&, Form) {
        Add(name, Form::Name);
    }
    template <class T>
    void Record(const char* name, const T&) {
        Add(name, "<" + RecordName<T>() + ">");
    }
    std::string text;

  private:
    void Add(const char* name, const std::string& form) {
        if (!text.empty()) text += ", ";
        text += std::string(name) + " " + form;
    }
};

}  // namespace wire

// Writing, reading, sizing and describing a record from its field list, with the
// value reading starts from (a default-made one unless given), and the record's
// registration in the type table under its stable key.
#define KAVOX_WIRE_RECORD_CODE_FROM(T, BLANK)              \
    void WireTraits<T>::Write(const T& v, WireWriter& w) { \
        wire::FieldWriter f(w);                            \
        Fields(v, f);                                      \
    }                                                      \
    T WireTraits<T>::Read(WireReader& r) {                 \
        T v = BLANK;                                       \
        wire::FieldReader f(r);                            \
        Fields(v, f);                                      \
        return v;                                          \
    }                                                      \
    std::size_t WireTraits<T>::MinBytes() {                \
        static const std::size_t bytes = [] {              \
            const T blank = BLANK;                         \
            wire::FieldSizer f;                            \
            Fields(blank, f);                              \
            return f.bytes;                                \
        }();                                               \
        return bytes;                                      \
    }                                                      \
    std::string WireTraits<T>::Describe() {                \
        const T blank = BLANK;                             \
        wire::FieldDescriber f;                            \
        Fields(blank, f);                                  \
        return f.text;                                     \
    }                                                      \
    static const wire::RecordRegistrar<T> KAVOX_WIRE_CONCAT(kavoxWireRecord_, __LINE__)
#define KAVOX_WIRE_RECORD_CODE(T) KAVOX_WIRE_RECORD_CODE_FROM(T, T{})
