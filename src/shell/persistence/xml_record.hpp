#pragma once
// The XML record form of the options, the progress and the campaign header: a
// UTF-8 document with a declaration; the root is named after the record and
// declares the xsi and xsd namespaces; each stored member is one child element
// named as the member, in declaration order; a member without a value (a null
// text) is left out; numbers are written in invariant form (floats as their
// shortest round-trip text), booleans as true or false.
//
// A record lists its members once, as Fields(record, f); XmlRecordWriter writes
// them and XmlRecordReader reads them back, leaving a member whose element is
// missing as it was. Text that does not fit a member raises XmlRecordError.

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/storage/codecs.hpp"

namespace persistence {

class XmlRecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string FormatFloat(float v);

// A new document whose root is the record's element.
pugi::xml_node NewRecordDocument(pugi::xml_document& doc, const char* rootName);
engine::Bytes SaveDocument(const pugi::xml_document& doc);
// Parses the bytes and answers the root, which must be named rootName.
pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   const char* rootName);

// Whole-element parses; each raises XmlRecordError naming the element.
bool ParseBool(const pugi::xml_node& n);
float ParseFloat(const pugi::xml_node& n);
std::int32_t ParseInt(const pugi::xml_node& n);

// Writing a value as one element's text; extended like ReadValue.
inline void WriteValue(pugi::xml_node n, bool v) {
    n.text() = v ? "true" : "false";
}
inline void WriteValue(pugi::xml_node n, float v) {
    n.text() = FormatFloat(v).c_str();
}
inline void WriteValue(pugi::xml_node n, std::int32_t v) {
    n.text() = std::to_string(v).c_str();
}
inline void WriteValue(pugi::xml_node n, const std::string& v) {
    n.text() = v.c_str();
}
template <class E>
requires std::is_enum_v<E>
void WriteValue(pugi::xml_node n, E v) {
    WriteValue(n, static_cast<std::int32_t>(v));
}

class XmlRecordWriter {
  public:
    explicit XmlRecordWriter(pugi::xml_node node) : node_(node) {}

    template <class T>
    void Field(const char* name, const T& v) {
        WriteValue(node_.append_child(name), v);
    }
    // A member without a value is left out.
    template <class T>
    void Field(const char* name, const std::optional<T>& v) {
        if (v) WriteValue(node_.append_child(name), *v);
    }
    // A list as a wrapper element holding one entry element per item.
    template <class T>
    void List(const char* name, const char* entry, const std::vector<T>& items) {
        pugi::xml_node list = node_.append_child(name);
        for (const T& item : items) WriteValue(list.append_child(entry), item);
    }
    pugi::xml_node node() const { return node_; }

  private:
    pugi::xml_node node_;
};

// Reading one element's text into a value; extended for a record's own
// member types by overloads found beside them.
inline void ReadValue(const pugi::xml_node& n, bool& v) {
    v = ParseBool(n);
}
inline void ReadValue(const pugi::xml_node& n, float& v) {
    v = ParseFloat(n);
}
inline void ReadValue(const pugi::xml_node& n, std::int32_t& v) {
    v = ParseInt(n);
}
inline void ReadValue(const pugi::xml_node& n, std::string& v) {
    v = n.text().get();
}
// An element marked nil is a member without a value.
bool IsNil(const pugi::xml_node& n);
template <class T>
void ReadValue(const pugi::xml_node& n, std::optional<T>& v) {
    if (IsNil(n)) {
        v.reset();
        return;
    }
    T read{};
    ReadValue(n, read);
    v = std::move(read);
}
template <class E>
requires std::is_enum_v<E>
void ReadValue(const pugi::xml_node& n, E& v) {
    v = static_cast<E>(ParseInt(n));
}

class XmlRecordReader {
  public:
    explicit XmlRecordReader(pugi::xml_node node) : node_(node) {}

    template <class T>
    void Field(const char* name, T& v) {
        if (auto n = node_.child(name)) ReadValue(n, v);
    }
    template <class T>
    void List(const char* name, const char* entry, std::vector<T>& items) {
        auto n = node_.child(name);
        if (!n) return;
        std::vector<T> read;
        for (pugi::xml_node e = n.child(entry); e; e = e.next_sibling(entry)) {
            T item{};
            ReadValue(e, item);
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }
    pugi::xml_node node() const { return node_; }

  private:
    pugi::xml_node node_;
};

}  // namespace persistence
