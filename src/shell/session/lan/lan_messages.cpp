#include "session/lan/lan_messages.hpp"

#include <algorithm>

#include "net/parameter_list.hpp"

namespace lan {

namespace {

class Writer {
  public:
    explicit Writer(MessageKind kind) { out_.push_back(static_cast<std::uint8_t>(kind)); }
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Text(const std::string& s, std::size_t max) {
        std::size_t n = std::min(s.size(), max);
        U16(static_cast<std::uint16_t>(n));
        for (std::size_t i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(s[i]));
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
};

class Reader {
  public:
    Reader(std::span<const std::uint8_t> m, MessageKind kind) : m_(m) {
        ok_ = !m_.empty() && m_[0] == static_cast<std::uint8_t>(kind);
        pos_ = 1;
    }
    bool ok() const { return ok_; }
    bool Done() const { return ok_ && pos_ == m_.size(); }
    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return m_[pos_++];
    }
    std::uint16_t U16() {
        if (!Need(2)) return 0;
        std::uint16_t v = static_cast<std::uint16_t>(m_[pos_] | (m_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::int32_t I32() {
        if (!Need(4)) return 0;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{m_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    std::string Text(std::size_t max) {
        std::uint16_t n = U16();
        if (n > max) ok_ = false;
        if (!Need(n)) return {};
        std::string s(m_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      m_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return s;
    }

  private:
    bool Need(std::size_t n) {
        if (!ok_ || m_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    std::span<const std::uint8_t> m_;
    std::size_t pos_ = 0;
    bool ok_ = false;
};

}  // namespace

std::vector<std::uint8_t> Encode(const Hello& m) {
    Writer w(MessageKind::Hello);
    w.Text(m.guid, kMaxIdLength);
    w.I32(m.version);
    w.I32(m.networkVersion);
    w.Text(m.password, kMaxPasswordLength);
    w.U8(m.joinsRoom ? 1 : 0);
    return w.Take();
}

std::vector<std::uint8_t> Encode(const Welcome& m) {
    Writer w(MessageKind::Welcome);
    w.Text(m.hostGuid, kMaxIdLength);
    w.U8(m.hostPid);
    std::size_t n = std::min(m.members.size(), kMaxMembers);
    w.U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        w.Text(m.members[i].guid, kMaxIdLength);
        for (std::uint8_t b : m.members[i].endpoint.address.bytes) w.U8(b);
        w.U16(m.members[i].endpoint.port);
        w.Text(m.members[i].key, kMaxKeyLength);
    }
    return w.Take();
}

std::vector<std::uint8_t> Encode(const Refused& m) {
    Writer w(MessageKind::Refused);
    w.Text(m.reason, kMaxReasonLength);
    return w.Take();
}

std::vector<std::uint8_t> Encode(const Expect& m) {
    Writer w(MessageKind::Expect);
    w.Text(m.guid, kMaxIdLength);
    w.Text(m.key, kMaxKeyLength);
    return w.Take();
}

std::vector<std::uint8_t> EncodeCalls(std::span<const std::uint8_t> batch) {
    std::vector<std::uint8_t> out;
    out.reserve(batch.size() + 1);
    out.push_back(static_cast<std::uint8_t>(MessageKind::Calls));
    out.insert(out.end(), batch.begin(), batch.end());
    return out;
}

std::optional<MessageKind> KindOf(std::span<const std::uint8_t> message) {
    if (message.empty() || message[0] < 1 || message[0] > 5) return std::nullopt;
    return static_cast<MessageKind>(message[0]);
}

std::optional<Hello> DecodeHello(std::span<const std::uint8_t> message) {
    Reader r(message, MessageKind::Hello);
    Hello m;
    m.guid = r.Text(kMaxIdLength);
    m.version = r.I32();
    m.networkVersion = r.I32();
    m.password = r.Text(kMaxPasswordLength);
    std::uint8_t joins = r.U8();
    if (!r.Done() || joins > 1 || !IsPeerId(m.guid)) return std::nullopt;
    m.joinsRoom = joins == 1;
    return m;
}

std::optional<Welcome> DecodeWelcome(std::span<const std::uint8_t> message) {
    Reader r(message, MessageKind::Welcome);
    Welcome m;
    m.hostGuid = r.Text(kMaxIdLength);
    m.hostPid = r.U8();
    std::uint8_t n = r.U8();
    if (n > kMaxMembers) return std::nullopt;
    for (std::uint8_t i = 0; i < n && r.ok(); ++i) {
        MemberAddress a;
        a.guid = r.Text(kMaxIdLength);
        for (auto& b : a.endpoint.address.bytes) b = r.U8();
        a.endpoint.port = r.U16();
        a.key = r.Text(kMaxKeyLength);
        if (!IsPeerId(a.guid) || a.endpoint.port == 0 || a.key.empty()) return std::nullopt;
        m.members.push_back(std::move(a));
    }
    if (!r.Done() || !IsPeerId(m.hostGuid) || m.hostPid <= 4 || m.hostPid == 255)
        return std::nullopt;
    return m;
}

std::optional<Refused> DecodeRefused(std::span<const std::uint8_t> message) {
    Reader r(message, MessageKind::Refused);
    Refused m;
    m.reason = r.Text(kMaxReasonLength);
    if (!r.Done()) return std::nullopt;
    return m;
}

std::optional<Expect> DecodeExpect(std::span<const std::uint8_t> message) {
    Reader r(message, MessageKind::Expect);
    Expect m;
    m.guid = r.Text(kMaxIdLength);
    m.key = r.Text(kMaxKeyLength);
    if (!r.Done() || !IsPeerId(m.guid) || m.key.empty()) return std::nullopt;
    return m;
}

std::optional<Advert> ParseAdvert(std::string_view text, std::string* error) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '|') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 3) return std::nullopt;
    Advert a{std::string(parts[0]), std::string(parts[1]), {}};
    try {
        const std::vector<std::uint8_t> bytes = Base64Decode(parts[2]);
        a.roomText.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return a;
}

std::string EncodeAdvert(const std::string& id, std::uint16_t port, const std::string& roomText) {
    const std::vector<std::uint8_t> utf8(roomText.begin(), roomText.end());
    return id + "|" + std::to_string(port) + "|" + Base64Encode(utf8);
}

bool IsPeerId(std::string_view id) {
    if (id.size() != 12) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace lan
