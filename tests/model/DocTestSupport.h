// Helpers shared by the document tests: a document on an in-memory profile
// that looks configured (so no first-run step runs), fixture files, and a
// byte builder for expected file contents written out by hand.
#pragma once

#include "model/ScriptedDocument.h"
#include "model/SettingsStore.h"
#include "model/VemoraDoc.h"
#include "platform/Profile.h"
#include "platform/ScriptedPrompt.h"
#include "tests/Sjis.h"
#include "tests/platform/PieceSource.h"
#include "tests/platform/TempFolder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace doctest_support {

using TestDoc = CScriptedDocument;

// The profile past its first run, for a document with a prompt of its own.
inline CMemoryProfileStore& Configured(CMemoryProfileStore& profile) {
    SkipFirstRun(profile);
    return profile;
}

inline std::string Fixture(const std::string& name) { return std::string(VEMORA_TEST_DATA) + "/" + name; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Records added by value, for tests that build a document by hand.
inline void AddText(CTextList& list, int key1, int key2, int key3, const CString& text) {
    auto t = std::make_unique<CText>();
    t->key1 = key1;
    t->key2 = key2;
    t->key3 = key3;
    t->text = text;
    list.AddTail(std::move(t));
}

inline void AddMail(CVemoraDoc& doc, int row, int page, std::string_view name, std::string_view email,
                    std::string_view phone, std::string_view other) {
    auto m = std::make_unique<CMail>();
    m->row = row;
    m->page = page;
    m->name = Sjis(name);
    m->email = Sjis(email);
    m->phone = Sjis(phone);
    m->other = Sjis(other);
    doc.mailEntryList.AddTail(std::move(m));
}

// The file image of the document, as a save would write it, and back.
inline std::string Save(CVemoraDoc& doc) { return doc.FileImage(); }
inline void Load(CVemoraDoc& doc, std::string_view bytes) { doc.ReadFileImage(bytes); }

using test_support::PieceSource;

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

} // namespace doctest_support
