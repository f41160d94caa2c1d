// File images: the one of a document, as a save writes it and a load reads
// it, and expected ones written out by hand, item after item.
#pragma once

#include "model/VemoraDoc.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace test_support {

inline std::string Save(CVemoraDoc& doc) { return doc.FileImage(); }
inline void Load(CVemoraDoc& doc, std::string_view bytes) { doc.ReadFileImage(bytes); }

// Little-endian items appended one after the other, for expected bytes.
class Bytes {
public:
    Bytes& i32(int32_t v) { return raw(static_cast<uint32_t>(v), 4); }
    Bytes& u16(uint16_t v) { return raw(v, 2); }
    Bytes& u32(uint32_t v) { return raw(v, 4); }
    Bytes& zeros(int ints) {
        for (int i = 0; i < ints; ++i) i32(0);
        return *this;
    }
    Bytes& text(std::string_view s) {
        m_bytes.append(s);
        return *this;
    }
    Bytes& byte(int b) {
        m_bytes.push_back(static_cast<char>(b));
        return *this;
    }
    // The introduction of a class: new-class tag, schema 0, name.
    Bytes& newClass(std::string_view name) {
        return u16(0xFFFF).u16(0).u16(static_cast<uint16_t>(name.size())).text(name);
    }
    // A CText body with a short string.
    Bytes& ctext(int32_t caret, int32_t lines, int32_t k1, int32_t k2, int32_t k3, std::string_view s) {
        return i32(caret).i32(lines).i32(k1).i32(k2).i32(k3).byte(static_cast<int>(s.size())).text(s);
    }
    // The stored rest days of a new document and its holiday flag.
    Bytes& defaultTail() { return zeros(5).i32(1).i32(0).i32(1); }
    const std::string& str() const { return m_bytes; }
    operator std::string() const { return m_bytes; }

private:
    Bytes& raw(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string m_bytes;
};

} // namespace test_support
