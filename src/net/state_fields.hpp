#pragma once
// A synced state's fields, listed once for both directions, as a wire record's
// fields are (net/wire_fields.hpp). A network object's state is a small record
// with a field list:
//
//   struct DogState {
//       float nearestCorpseX = 0, eatCorpseTime = 0;
//       template <class F>
//       void Fields(F& f) {
//           f("nearestCorpseX", nearestCorpseX);
//           f("eatCorpseTime", eatCorpseTime);
//       }
//   };
//
// PackState fills one from the object and writes it with PackStateFields;
// UnpackState reads one with UnpackStateFields and applies it. Each field
// travels as one record of the stream, in the list's order; `f.As<W>(name, v)`
// sends a field as the wire type W (an int as "int", an enumeration as a byte),
// and `f.Object(name, p)` an object reference, read as null unless the record
// is one.
//
// A record that is missing or of another type either keeps the field's value
// (StateRead::KeepOnMismatch: the value the record was filled with on the
// reading side) or refuses the whole state with a WireError naming the field
// (StateRead::Refuse), which the receive path drops.

#include <any>
#include <string>

#include "net/vantor_stream.hpp"
#include "net/wire_error.hpp"

enum class StateRead { KeepOnMismatch, Refuse };

class StatePacker {
  public:
    explicit StatePacker(VantorStream& stream) : stream_(stream) {}
    template <class T>
    void operator()(const char*, const T& v) {
        stream_.Serialize(v);
    }
    template <class W, class T>
    void As(const char*, const T& v) {
        stream_.Serialize(static_cast<W>(v));
    }
    void Object(const char*, engine::Object* v) { stream_.Serialize(v); }

  private:
    VantorStream& stream_;
};

class StateUnpacker {
  public:
    // `state` names whose state it is in a refusal ("a character's").
    StateUnpacker(VantorStream& stream, StateRead read, const char* state)
        : stream_(stream), read_(read), state_(state) {}
    template <class T>
    void operator()(const char* field, T& v) {
        const WireValue w = stream_.DeserializeNext();
        if (const T* p = std::any_cast<T>(&w))
            v = *p;
        else
            Mismatch(field);
    }
    template <class W, class T>
    void As(const char* field, T& v) {
        W w = static_cast<W>(v);
        (*this)(field, w);
        v = static_cast<T>(w);
    }
    void Object(const char*, engine::Object*& v) {
        const WireValue w = stream_.DeserializeNext();
        const auto* p = std::any_cast<engine::Object*>(&w);
        v = p != nullptr ? *p : nullptr;
    }

  private:
    void Mismatch(const char* field) const {
        if (read_ == StateRead::Refuse)
            throw WireError(std::string(state_) + " state record holds no " + field);
    }
    VantorStream& stream_;
    StateRead read_;
    const char* state_;
};

template <class State>
void PackStateFields(VantorStream& stream, State state) {
    StatePacker p(stream);
    state.Fields(p);
}

// Reads a state into `state` (whose values stand for missing records when
// mismatches are kept) and returns it.
template <class State>
State UnpackStateFields(VantorStream& stream, State state, StateRead read, const char* whose) {
    StateUnpacker u(stream, read, whose);
    state.Fields(u);
    return state;
}
