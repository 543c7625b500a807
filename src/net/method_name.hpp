#pragma once
// The name of the method a remote call runs. A name some class of the program
// offers is kept as a pointer to the program's own copy of it (the table of
// every registered method's name, made once), so reading a call makes no text
// and dropping it frees none; any other name (a method no class has, a peer's
// made-up one) is a text of the call's own, and reported as before.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class MethodName {
  public:
    MethodName() noexcept = default;
    // Any text converts, as into a std::string.
    MethodName(std::string name) : own_(std::move(name)) {}  // NOLINT
    MethodName(const char* name) : own_(name) {}             // NOLINT
    MethodName(std::string_view name) : own_(name) {}        // NOLINT
    // The program's copy of a registered name, kept as long as it runs.
    static MethodName Registered(const std::string& name) {
        MethodName m;
        m.registered_ = &name;
        return m;
    }
    // `name` as the table's own name when some class offers a method of it,
    // else as a text of its own.
    static MethodName Of(std::string_view name);

    const std::string& str() const { return registered_ ? *registered_ : own_; }
    operator const std::string&() const { return str(); }  // NOLINT
    operator std::string_view() const { return str(); }    // NOLINT
    std::size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }
    const char* data() const { return str().data(); }
    const char* c_str() const { return str().c_str(); }
    // Whether the name is the table's (no text of its own).
    bool registered() const { return registered_ != nullptr; }

    friend bool operator==(const MethodName& a, std::string_view b) { return a.str() == b; }

    friend std::string operator+(const MethodName& a, std::string_view b) {
        std::string out = a.str();
        out += b;
        return out;
    }
    friend std::string operator+(const MethodName& a, const char* b) {
        return a + std::string_view(b);
    }
    friend std::string operator+(std::string a, const MethodName& b) {
        a += b.str();
        return a;
    }
    friend std::string operator+(const char* a, const MethodName& b) { return std::string(a) + b; }

  private:
    const std::string* registered_ = nullptr;
    std::string own_;
};

// The table's copy of `name` when some registered class offers a method of
// that name, else null. The table is made on first use from every class
// registered by then and never changes after.
const std::string* FindRegisteredMethodName(std::string_view name);
