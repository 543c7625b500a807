#pragma once
// A level record's fields, listed once. Each stored record (the level, its
// triggers and their actions, its doodads, a campaign) has a static
//
//   template <class Self, class F> static void Fields(Self& record, F& f);
//
// that names its stored fields in file order and says how each is stored:
//
//   f.Field("name", value)          by its type: a bool is one byte, a float and an
//                                   int four, an enumeration an int, a text a
//                                   nullable string
//   f.Field("name", value, Form{})  in another form (AsByte, Cell, or the record's own)
//   f.Present("name", pointer)      a flag, then the record when there is one
//   f.List("name", items)           a count, then the items
//
// The one list is walked by the writer, the reader and the sizer (the fewest
// bytes a record takes, which bounds every count read from a file). Serialize and
// Deserialize of each record are the writer and the reader over its list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "map/grid_point.hpp"
#include "map/record_io.hpp"

namespace level {

// An enumeration stored in one byte.
struct AsByte {
    static constexpr std::size_t MinBytes = 1;
    template <class E>
    static void Write(E v, LevelRecordWriter& w) {
        w.WriteByte(static_cast<std::uint8_t>(v));
    }
    template <class E>
    static void Read(E& v, LevelRecordReader& r) {
        v = static_cast<E>(r.ReadByte());
    }
};

// A cell as its column and row, read into the grid point the record already
// holds (other records may share it).
struct Cell {
    static constexpr std::size_t MinBytes = 8;
    static void Write(const GridPointPtr& p, LevelRecordWriter& w) {
        w.WriteInt32(p->collumn);
        w.WriteInt32(p->row);
    }
    static void Read(GridPointPtr& p, LevelRecordReader& r) {
        p->collumn = r.ReadInt32();
        p->row = r.ReadInt32();
    }
};

template <class P>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};

template <class P>
P MakeRecord() {
    using T = typename P::element_type;
    if constexpr (std::is_same_v<P, std::shared_ptr<T>>)
        return std::make_shared<T>();
    else
        return std::make_unique<T>();
}

class FieldWriter {
  public:
    explicit FieldWriter(LevelRecordWriter& w) : w_(w) {}

    void Field(const char*, bool v) { w_.WriteBoolean(v); }
    void Field(const char*, float v) { w_.WriteSingle(v); }
    void Field(const char*, std::int32_t v) { w_.WriteInt32(v); }
    void Field(const char*, const std::optional<std::string>& v) { w_.WriteNullableString(v); }
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char*, E v) { w_.WriteInt32(static_cast<std::int32_t>(v)); }
    template <class T, class Form>
    void Field(const char*, const T& v, Form) {
        Form::Write(v, w_);
    }
    template <class P>
    void Present(const char*, const P& record) {
        w_.WriteBoolean(record != nullptr);
        if (record) record->Serialize(w_);
    }
    template <class P>
    requires IsOwningPointer<P>::value void List(const char*, const std::vector<P>& items) {
        w_.WriteInt32(static_cast<std::int32_t>(items.size()));
        for (const P& item : items) item->Serialize(w_);
    }
    // A missing list is stored as an empty one.
    template <class E>
    requires std::is_enum_v<E>
    void List(const char*, const std::optional<std::vector<E>>& items) {
        w_.WriteInt32(items ? static_cast<std::int32_t>(items->size()) : 0);
        if (items)
            for (E e : *items) w_.WriteInt32(static_cast<std::int32_t>(e));
    }

  private:
    LevelRecordWriter& w_;
};

// Reading throws LevelRecordError or Corvane::EndOfStreamError on bad data; the
// record is then partly filled and must not be used.
class FieldReader {
  public:
    explicit FieldReader(LevelRecordReader& r) : r_(r) {}

    void Field(const char*, bool& v) { v = r_.ReadBoolean(); }
    void Field(const char*, float& v) { v = r_.ReadSingle(); }
    void Field(const char*, std::int32_t& v) { v = r_.ReadInt32(); }
    void Field(const char*, std::optional<std::string>& v) { v = r_.ReadNullableString(); }
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char*, E& v) { v = static_cast<E>(r_.ReadInt32()); }
    template <class T, class Form>
    void Field(const char*, T& v, Form) {
        Form::Read(v, r_);
    }
    template <class P>
    void Present(const char*, P& record) {
        if (r_.ReadBoolean()) {
            P made = MakeRecord<P>();
            made->Deserialize(r_);
            record = std::move(made);
        } else {
            record = nullptr;
        }
    }
    // Every item takes at least its record's fewest bytes, which bounds the count
    // before anything is made for it.
    template <class P>
    requires IsOwningPointer<P>::value void List(const char* name, std::vector<P>& items) {
        using T = typename P::element_type;
        std::size_t n = r_.CheckedCount(r_.ReadInt32(), T::MinStoredBytes(), name);
        std::vector<P> read;
        read.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            read.push_back(MakeRecord<P>());
            read.back()->Deserialize(r_);
        }
        items = std::move(read);
    }
    template <class E>
    requires std::is_enum_v<E>
    void List(const char* name, std::optional<std::vector<E>>& items) {
        std::size_t n = r_.CheckedCount(r_.ReadInt32(), 4, name);
        std::vector<E> read;
        read.reserve(n);
        for (std::size_t i = 0; i < n; ++i) read.push_back(static_cast<E>(r_.ReadInt32()));
        items = std::move(read);
    }

  private:
    LevelRecordReader& r_;
};

class FieldSizer {
  public:
    template <class T>
    void Field(const char*, const T&) {
        bytes += std::is_same_v<T, bool>                         ? 1
                 : std::is_same_v<T, std::optional<std::string>> ? 1
                                                                 : 4;
    }
    template <class T, class Form>
    void Field(const char*, const T&, Form) {
        bytes += Form::MinBytes;
    }
    template <class P>
    void Present(const char*, const P&) {
        bytes += 1;
    }
    template <class L>
    void List(const char*, const L&) {
        bytes += 4;
    }
    std::size_t bytes = 0;
};

// The fewest bytes a stored R takes: every text null, every count zero. Each
// record's MinStoredBytes() answers with this.
template <class R>
std::size_t MinStoredBytesOf() {
    static const std::size_t bytes = [] {
        // Made on the heap: the sizer only looks at the fields' types.
        const auto blank = std::make_unique<const R>();
        FieldSizer f;
        R::Fields(*blank, f);
        return f.bytes;
    }();
    return bytes;
}

template <class R>
void WriteFields(const R& record, LevelRecordWriter& w) {
    FieldWriter f(w);
    R::Fields(record, f);
}

template <class R>
void ReadFields(R& record, LevelRecordReader& r) {
    FieldReader f(r);
    R::Fields(record, f);
}

}  // namespace level
