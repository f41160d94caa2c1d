// CArchive: the binary serialisation stream of documents. Little-endian ints,
// WORDs and DWORDs, length-prefixed byte strings, date-times, and objects
// tagged with their class (one index counter runs through the whole stream).
// Loading checks every length against the bytes that remain and throws
// CArchiveException on malformed input; nothing is allocated beyond the input.
// A loading archive reads from bytes in memory or piece by piece from a
// source (a file), holding only a window of it; a storing archive appends to
// a string or hands a sink its bytes in blocks.
#pragma once

#include "platform/ByteSink.h"
#include "platform/CString.h"
#include "platform/DateTime.h"
#include "platform/Object.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile,     // the stream ends inside an item
        unknownClass,  // a class name that is not a registered class
        badSchema,     // a schema other than the class's
        badClassIndex, // a class index that was never introduced
        wrongClass,    // an object of another class than expected
        badReference,  // a null object or a reference to an earlier object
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

// Where a loading archive takes its bytes from when they come piece by piece.
class CArchiveSource {
public:
    // Up to room bytes at to; 0 at the end.
    virtual std::size_t Read(char* to, std::size_t room) = 0;

protected:
    ~CArchiveSource() = default;
};

class CArchive {
public:
    // A storing archive appends to out; a loading archive reads from in, which
    // must outlive the archive.
    explicit CArchive(std::string& out) : m_out(&out) {}
    // A storing archive that hands sink its bytes a block at a time; the last
    // block goes with Flush. sink must outlive the archive.
    explicit CArchive(CByteSink& sink) : m_out(&m_block), m_sink(&sink) { m_block.reserve(kBlock); }
    explicit CArchive(std::string_view in) : m_in(in) {}
    // A loading archive over source, which must outlive the archive.
    explicit CArchive(CArchiveSource& source) : m_source(&source) {}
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

    CArchive& operator>>(int32_t& v) {
        v = static_cast<int32_t>(ReadRaw<4>());
        return *this;
    }
    CArchive& operator>>(uint16_t& v) {
        v = static_cast<uint16_t>(ReadRaw<2>());
        return *this;
    }
    CArchive& operator>>(uint32_t& v) {
        v = static_cast<uint32_t>(ReadRaw<4>());
        return *this;
    }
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

    // Loading: true when no byte of the input is left.
    bool AtEnd();
    // Where the next item starts, counted from the start of the input.
    std::size_t Offset() const { return m_base + m_pos; }
    // The bytes at hand not read yet: over memory, all of the rest.
    std::size_t Remaining() const { return m_in.size() - m_pos; }
    // Loading: the bytes not read yet, which the archive then counts as read.
    // The view lasts until the archive goes.
    std::string_view TakeRest();
    // Storing: bytes as they are, without a length.
    void WriteBytes(std::string_view bytes) { Append(bytes); }
    // Storing over a sink: hands it what is still held. Bytes stored after
    // the last Flush never reach the sink.
    void Flush();

private:
    static constexpr uint16_t kNewClassTag = 0xFFFF;
    static constexpr uint16_t kClassTag = 0x8000;
    static constexpr uint16_t kBigObjectTag = 0x7FFF;
    static constexpr uint32_t kBigClassTag = 0x80000000;

    // The size of the blocks a sink is handed.
    static constexpr std::size_t kBlock = 64 * 1024;

    CArchive& WriteRaw(uint64_t v, int bytes);
    void Append(std::string_view bytes);
    // Hands a full block to the sink. Inline: every field passes here.
    void BlockWritten() {
        if (m_sink && m_block.size() >= kBlock) Flush();
    }
    // A little-endian number of that many bytes. Inline: a large file is
    // mostly such fields.
    template <int Bytes>
    uint64_t ReadRaw() {
        Need(Bytes);
        const auto* p = reinterpret_cast<const unsigned char*>(m_in.data() + m_pos);
        uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&v, p, Bytes);
        else
            for (int i = 0; i < Bytes; ++i) v |= uint64_t{p[i]} << (8 * i);
        m_pos += Bytes;
        return v;
    }
    void Need(std::size_t bytes) {
        if (Remaining() < bytes) Fill(bytes);
    }
    // Makes at least bytes bytes of the input ready, taking them from the
    // source; throws at its end.
    void Fill(std::size_t bytes);
    // Appends what the source gives to the bytes at hand. The window grows
    // only when they fill it, and then by as much as it holds, so a length
    // that the input belies reserves little. False at the end of the source.
    bool ReadMore();
    [[noreturn]] void ThrowEndOfFile() const;
    const CRuntimeClass& ReadClass(std::size_t tagOffset);
    const CRuntimeClass* LoadedClass(uint32_t index) const;

    std::string* m_out = nullptr; // the string stored to, or m_block over a sink
    CByteSink* m_sink = nullptr;
    std::string m_block; // over a sink: the bytes stored and not handed on yet
    CArchiveSource* m_source = nullptr;
    std::string m_window;   // over a source: room for the bytes taken from it and not passed yet
    std::string_view m_in;  // the input at hand: all of it, or the filled part of the window
    std::size_t m_base = 0; // the offset of m_in's first byte in the input
    std::size_t m_pos = 0;
    uint32_t m_mapCount = 1; // next index to hand out to a class or object
    // Classes seen so far with the index they were introduced at.
    std::vector<std::pair<const CRuntimeClass*, uint32_t>> m_classes;
    // The last class reference read, and its class: a list's records mostly
    // refer to the class its first one introduced.
    uint16_t m_lastClassTag = 0;
    const CRuntimeClass* m_lastClass = nullptr;
};
