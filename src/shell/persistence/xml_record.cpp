/*
 * Turns records into UTF-8 XML bytes and back on top of pugixml. On the way out NewRecordDocument
 * makes the root, the caller fills it and SaveDocument serialises it; on the way in
 * ParseRecordDocument checks the root and the Parse functions turn element text into values. The
 * caller owns the document, and the nodes handed out are valid only while it lives.
 */
#include "persistence/xml_record.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace persistence {

std::string FormatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

pugi::xml_node NewRecordDocument(pugi::xml_document& doc, const char* rootName) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(rootName);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    return root;
}

engine::Bytes SaveDocument(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    const std::string s = out.str();
    return engine::Bytes(s.begin(), s.end());
}

pugi::xml_node ParseRecordDocument(pugi::xml_document& doc, std::span<const std::uint8_t> bytes,
                                   const char* rootName) {
    // Texts keep what they hold: blank ones and their line ends too.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!r)
        throw XmlRecordError(std::string("the XML is broken at byte ") + std::to_string(r.offset) +
                             ": " + r.description());
    // With no root element this is a null node whose name is empty, so the comparison below is
    // still well defined.
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), rootName) != 0)
        throw XmlRecordError(std::string("the XML holds a \"") + root.name() + "\", not a \"" +
                             rootName + "\"");
    return root;
}

// A missing attribute reads as an empty string, so an unmarked element is not nil.
bool IsNil(const pugi::xml_node& n) {
    return std::strcmp(n.attribute("xsi:nil").value(), "true") == 0;
}

namespace {
[[noreturn]] void Bad(const pugi::xml_node& n, const char* what) {
    throw XmlRecordError(std::string("<") + n.name() + "> holds \"" + n.text().get() + "\", not " +
                         what);
}
}  // namespace

bool ParseBool(const pugi::xml_node& n) {
    const std::string t = n.text().get();
    if (t == "true") return true;
    if (t == "false") return false;
    Bad(n, "true or false");
}

float ParseFloat(const pugi::xml_node& n) {
    const std::string t = n.text().get();
    if (t == "NaN") return NAN;
    if (t == "INF") return INFINITY;
    if (t == "-INF") return -INFINITY;
    float v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so the end check refuses "1.5x" and
    // trailing blanks.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) Bad(n, "a number");
    return v;
}

std::int32_t ParseInt(const pugi::xml_node& n) {
    const std::string t = n.text().get();
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // For "12.5" parsing stops at the point, so it is refused rather than cut to 12; values beyond
    // 32 bits fail through ec.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) Bad(n, "a whole number");
    return v;
}

}  // namespace persistence
