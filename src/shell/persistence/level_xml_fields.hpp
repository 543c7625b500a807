/*
 * Provides a writer and a reader with matching overloads, so that one field list can drive either.
 * Plain values go to the XML record classes, the terrain grids to WriteGrids and ReadGrids, and
 * owned records and special stored forms through a binary stream into base64 text. An overload
 * changed in one class needs the same change in the other, or stored levels stop reading back.
 */
#pragma once
// The visitors that write and read a level record's stored fields (the list in
// MapData::Fields) as XML elements. Used by level_xml.cpp; the level record
// instantiates its field list for them.

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "map/record_fields.hpp"
#include "map/record_io.hpp"
#include "persistence/xml_record.hpp"
#include "persistence/xml_values.hpp"

class MapData;

namespace persistence {

// The grids of a level record (written with its Width and Height).
void WriteGrids(pugi::xml_node node, const MapData& map);
void ReadGrids(const pugi::xml_node& node, MapData& map);
// The element names of the record's lists and of their entries.
const char* ListElementName(const char* field);
const char* ListEntryName(const char* field);

// Appends to one node as the field list calls it, so elements appear in the order of that list.
class LevelXmlWriter {
  public:
    explicit LevelXmlWriter(pugi::xml_node node) : node_(node) {}

    template <class T>
    void Field(const char* name, const T& v) {
        XmlRecordWriter(node_).Field(name, v);
    }
    // Chosen when the field is the map itself. Name and form are ignored, because the grids bring
    // their own element names and attributes.
    template <class Form>
    void Field(const char*, const MapData& map, Form) {
        WriteGrids(node_, map);
    }
    template <class T, class Form>
    void Field(const char* name, const T& v, Form) {
        // A value stored as a byte in the binary record is written here as a decimal number: an
        // enum value of 5 becomes 5, not base64.
        if constexpr (std::is_same_v<Form, level::AsByte>) {
            Field(name, static_cast<std::int32_t>(v));
        } else {
            // Any other stored form: its bytes, in base64.
            std::ostringstream out;
            LevelRecordWriter w(out);
            Form::Write(v, w);
            Field(name, engine::codec::Base64Encode(engine::codec::AsBytes(out.str())));
        }
    }
    // A null record writes no element, and the reader turns a missing element back into null.
    template <class P>
    void Present(const char* name, const P& record) {
        if (record) Field(name, BinaryOf(*record));
    }
    // The list element is written even when there are no items, which lets the reader tell an
    // empty list from a missing one. Items must not be null.
    template <class P>
    requires level::IsOwningPointer<P>::value void List(const char* name,
                                                        const std::vector<P>& items) {
        pugi::xml_node list = node_.append_child(ListElementName(name));
        for (const P& item : items)
            WriteValue(list.append_child(ListEntryName(name)), BinaryOf(*item));
    }
    template <class E>
    requires std::is_enum_v<E>
    void List(const char* name, const std::optional<std::vector<E>>& items) {
        // An unset optional writes nothing, and the reader then leaves its target as it was.
        if (items) XmlRecordWriter(node_).List(ListElementName(name), ListEntryName(name), *items);
    }

  private:
    template <class R>
    static std::string BinaryOf(const R& record) {
        std::ostringstream out;
        LevelRecordWriter w(out);
        record.Serialize(w);
        return engine::codec::Base64Encode(engine::codec::AsBytes(out.str()));
    }
    // A pugixml node is a light handle into its document, so the document must outlive this
    // visitor.
    pugi::xml_node node_;
};

// Looks elements up by name, so their order in the document does not matter, apart from the
// entries within a list.
class LevelXmlReader {
  public:
    explicit LevelXmlReader(pugi::xml_node node) : node_(node) {}

    template <class T>
    void Field(const char* name, T& v) {
        XmlRecordReader(node_).Field(name, v);
    }
    template <class Form>
    void Field(const char*, MapData& map, Form) {
        ReadGrids(node_, map);
    }
    template <class T, class Form>
    void Field(const char* name, T& v, Form) {
        if constexpr (std::is_same_v<Form, level::AsByte>) {
            // Starts from the present value, so a lookup that leaves n untouched writes the same
            // value back.
            std::int32_t n = static_cast<std::int32_t>(v);
            Field(name, n);
            v = static_cast<T>(n);
        } else {
            pugi::xml_node e = node_.child(name);
            // A missing element keeps the member's current value, in contrast to Present, which
            // clears it.
            if (!e) return;
            std::istringstream in(Decoded(e));
            LevelRecordReader r(in);
            Form::Read(v, r);
        }
    }
    template <class P>
    void Present(const char* name, P& record) {
        pugi::xml_node e = node_.child(name);
        if (!e) {
            record = nullptr;
            return;
        }
        record = FromBinary<P>(e);
    }
    template <class P>
    requires level::IsOwningPointer<P>::value void List(const char* name, std::vector<P>& items) {
        pugi::xml_node list = node_.child(ListElementName(name));
        if (!list) return;
        // Entries are gathered in a local list and moved over at the end, so an entry that fails
        // to decode leaves items unchanged. The old content is replaced, not added to.
        std::vector<P> read;
        for (pugi::xml_node e = list.child(ListEntryName(name)); e;
             e = e.next_sibling(ListEntryName(name)))
            read.push_back(FromBinary<P>(e));
        items = std::move(read);
    }
    template <class E>
    requires std::is_enum_v<E>
    void List(const char* name, std::optional<std::vector<E>>& items) {
        if (!node_.child(ListElementName(name))) return;
        std::vector<E> read;
        XmlRecordReader(node_).List(ListElementName(name), ListEntryName(name), read);
        items = std::move(read);
    }

  private:
    // Bad base64 is reported as an XmlRecordError naming the element. Errors raised later, while
    // the decoded bytes are read as a record, are not translated.
    static std::string Decoded(const pugi::xml_node& e) {
        try {
            const engine::Bytes b = engine::codec::Base64Decode(e.text().get());
            return std::string(b.begin(), b.end());
        } catch (const engine::CodecError& err) {
            throw XmlRecordError(std::string("<") + e.name() + ">: " + err.what());
        }
    }
    // The inverse of the writer's BinaryOf: decodes the text, makes an empty record of the
    // pointer's type and lets it read itself.
    template <class P>
    static P FromBinary(const pugi::xml_node& e) {
        std::istringstream in(Decoded(e));
        LevelRecordReader r(in);
        P made = level::MakeRecord<P>();
        made->Deserialize(r);
        return made;
    }
    pugi::xml_node node_;
};

}  // namespace persistence
