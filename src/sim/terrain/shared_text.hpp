#pragma once
// A short text that many blocks hold alike (the name of a sound holder or of a
// splinter template, set on a template and copied to each block of a level):
// one pointer into a table that keeps each distinct text once for the life of
// the process, so a copy costs 8 bytes and no allocation. The texts are few
// and come from the game's own templates.

#include <string>
#include <string_view>

class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string_view text);  // NOLINT: reads as the text it holds
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT
    bool empty() const { return !text_ || text_->empty(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }

  private:
    static const std::string& Empty();
    // Null for the empty text.
    const std::string* text_ = nullptr;
};
