// CArchive: the binary serialisation stream of documents. Little-endian ints,
// WORDs and DWORDs, length-prefixed byte strings, date-times, and objects
// tagged with their class (one index counter runs through the whole stream).
// Loading checks every length against the bytes that remain and throws
// CArchiveException on malformed input; nothing is allocated beyond the input.
#pragma once

#include "platform/CString.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile,      // the stream ends inside an item
        unknownClass,   // a class name that is not a registered class
        badSchema,      // a schema other than the class's
        badClassIndex,  // a class index that was never introduced
        wrongClass,     // an object of another class than expected
        badReference,   // a null object or a reference to an earlier object
    };
    CArchiveException(Cause cause, std::size_t offset);
    Cause cause() const { return m_cause; }
    std::size_t offset() const { return m_offset; }
    // The reason as a short Japanese text (UTF-8), without the offset.
    static const char* Describe(Cause cause);

private:
    Cause m_cause;
    std::size_t m_offset;
};

class CArchive {
public:
    // A storing archive appends to out; a loading archive reads from in, which
    // must outlive the archive.
    explicit CArchive(std::string& out) : m_out(&out) {}
    explicit CArchive(std::string_view in) : m_in(in) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }

    CArchive& operator<<(int32_t v) { return WriteRaw(static_cast<uint32_t>(v), 4); }
    CArchive& operator<<(uint16_t v) { return WriteRaw(v, 2); }
    CArchive& operator<<(uint32_t v) { return WriteRaw(v, 4); }
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const CDateTime& t);

    CArchive& operator>>(int32_t& v) { v = static_cast<int32_t>(ReadRaw<4>()); return *this; }
    CArchive& operator>>(uint16_t& v) { v = static_cast<uint16_t>(ReadRaw<2>()); return *this; }
    CArchive& operator>>(uint32_t& v) { v = static_cast<uint32_t>(ReadRaw<4>()); return *this; }
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CDateTime& t);

    // Writes the class reference of obj, then its body.
    void WriteObject(CObject& obj);
    // Reads one object that must be of class expected; never returns null.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass& expected);
    // Reads one object that must be of obj's class into obj, which starts
    // default-constructed.
    void ReadObjectInto(CObject& obj);

    template <class T>
    std::unique_ptr<T> ReadObjectOf() {
        auto obj = ReadObject(T::runtimeClass);
        return std::unique_ptr<T>(static_cast<T*>(obj.release()));
    }

    std::size_t Offset() const { return m_pos; }
    std::size_t Remaining() const { return m_in.size() - m_pos; }
    // Loading: the bytes not read yet, which the archive then counts as read.
    std::string_view TakeRest();
    // Storing: bytes as they are, without a length.
    void WriteBytes(std::string_view bytes) { m_out->append(bytes); }

private:
    static constexpr uint16_t kNewClassTag = 0xFFFF;
    static constexpr uint16_t kClassTag = 0x8000;
    static constexpr uint16_t kBigObjectTag = 0x7FFF;
    static constexpr uint32_t kBigClassTag = 0x80000000;

    CArchive& WriteRaw(uint64_t v, int bytes);
    // A little-endian number of that many bytes. Inline: a large file is
    // mostly such fields.
    template <int Bytes>
    uint64_t ReadRaw() {
        Need(Bytes);
        const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + m_pos);
        uint64_t v = 0;
        for (int i = 0; i < Bytes; ++i) v |= uint64_t{p[i]} << (8 * i);
        m_pos += Bytes;
        return v;
    }
    void Need(std::size_t bytes) const {
        if (Remaining() < bytes) ThrowEndOfFile();
    }
    [[noreturn]] void ThrowEndOfFile() const;
    const CRuntimeClass& ReadClass(std::size_t tagOffset);
    const CRuntimeClass* LoadedClass(uint32_t index) const;

    std::string* m_out = nullptr;
    std::string_view m_in;
    std::size_t m_pos = 0;
    uint32_t m_mapCount = 1; // next index to hand out to a class or object
    // Classes seen so far with the index they were introduced at.
    std::vector<std::pair<const CRuntimeClass*, uint32_t>> m_classes;
};
