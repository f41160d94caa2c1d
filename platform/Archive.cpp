/*
 * Writes and reads a binary stream of numbers, length-prefixed strings and objects tagged with
 * their class. Written bytes gather in a buffer that goes to the sink, if there is one, in blocks;
 * reading moves through a window that is refilled from the source, if there is one. Classes and
 * objects draw their indices from one counter, m_mapCount, which writer and reader must raise at
 * the same points, or later tags would name the wrong class. Input the reader refuses raises a
 * CArchiveException with its cause and byte offset.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

CArchiveException::CArchiveException(Cause cause, std::size_t offset)
    : std::runtime_error(std::string(Describe(cause)) + "（" + std::to_string(offset) + " バイト目）"), m_cause(cause),
      m_offset(offset) {}

const char* CArchiveException::Describe(Cause cause) {
    switch (cause) {
    case endOfFile: return "ファイルが途中で終わっています";
    case unknownClass: return "未知のレコードクラスがあります";
    case badSchema: return "レコードクラスの版が違います";
    case badClassIndex: return "定義されていないクラス番号があります";
    case wrongClass: return "リストに合わないクラスのレコードがあります";
    case badReference: return "空のオブジェクトか既出オブジェクトへの参照があります";
    }
    return "ファイルの形式が正しくありません";
}

CArchive& CArchive::WriteRaw(uint64_t v, int bytes) {
    // Lowest byte first whatever the machine's own order: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < bytes; ++i) m_out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    BlockWritten();
    return *this;
}

void CArchive::Append(std::string_view bytes) {
    // A text larger than a block goes to the sink as it is, not copied first.
    if (m_sink && bytes.size() >= kBlock) {
        // The bytes gathered so far must reach the sink before this text, or the stream would be
        // out of order.
        Flush();
        m_sink->Write(bytes);
        return;
    }
    m_out->append(bytes);
    BlockWritten();
}

void CArchive::Flush() {
    if (!m_sink || m_block.empty()) return;
    m_sink->Write(m_block);
    m_block.clear(); // keeps its room for the next block
}

void CArchive::ThrowEndOfFile() const { throw CArchiveException(CArchiveException::endOfFile, m_base + m_in.size()); }

// Moves the window's contents, so a view taken from m_in earlier is no longer valid afterwards.
void CArchive::Fill(std::size_t bytes) {
    if (!m_source) ThrowEndOfFile();
    // What was passed goes; the rest moves to the front of the window.
    const std::size_t rest = Remaining();
    // The two ranges can overlap within the window, which memmove allows and memcpy does not.
    if (rest > 0) std::memmove(m_window.data(), m_in.data() + m_pos, rest);
    // The base gains what the position loses, which keeps stream offsets right: base 1000 with
    // position 300 becomes base 1300 with position 0.
    m_base += m_pos;
    m_pos = 0;
    m_in = std::string_view(m_window.data(), rest);
    while (Remaining() < bytes)
        if (!ReadMore()) ThrowEndOfFile();
}

bool CArchive::ReadMore() {
    constexpr std::size_t kWindow = 256 * 1024;
    const std::size_t held = m_in.size();
    // Grows only when full, by at least 256 KiB and otherwise to double its size. The resize may
    // move the buffer, which is why m_in is set again below.
    if (held == m_window.size()) m_window.resize(held + std::max(held, kWindow));
    const std::size_t n = m_source->Read(m_window.data() + held, m_window.size() - held);
    m_in = std::string_view(m_window.data(), held + n);
    // False means the source has ended. Fill treats that as an error, while AtEnd and TakeRest
    // accept it.
    return n > 0;
}

// May have to read ahead to find out; the bytes read stay in the window for the next read.
bool CArchive::AtEnd() { return Remaining() == 0 && !(m_source && ReadMore()); }

std::string_view CArchive::TakeRest() {
    if (m_source)
        while (ReadMore()) {}
    // With a source this is a view into the window, so it must be used before the archive reads
    // again.
    const std::string_view rest = m_in.substr(m_pos);
    m_pos = m_in.size();
    return rest;
}

CArchive& CArchive::operator<<(double v) {
    uint64_t bits;
    // Copies the bit pattern, so the value is stored exactly and not rounded through text.
    std::memcpy(&bits, &v, sizeof bits);
    return WriteRaw(bits, 8);
}

CArchive& CArchive::operator>>(double& v) {
    const uint64_t bits = ReadRaw<8>();
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator<<(const CString& s) {
    const auto n = static_cast<uint64_t>(s.bytes().size());
    // The length takes 1, 3 or 7 bytes: 10 is 0A, 300 is FF 2C 01 and 70000 is FF FF FF 70 11 01
    // 00. A length of 0xFF already needs the longer form because that byte is the escape.
    if (n < 0xFF) {
        WriteRaw(n, 1);
    } else if (n < 0xFFFE) {
        WriteRaw(0xFF, 1);
        WriteRaw(n, 2);
    } else {
        WriteRaw(0xFF, 1);
        WriteRaw(0xFFFF, 2);
        WriteRaw(n, 4);
    }
    Append(s.bytes());
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    uint64_t n = ReadRaw<1>();
    if (n == 0xFF) {
        n = ReadRaw<2>();
        if (n == 0xFFFF) n = ReadRaw<4>();
    }
    // All n bytes must be in the window before the view is cut from it.
    Need(n);
    s.SetBytes(m_in.substr(m_pos, n));
    m_pos += n;
    return *this;
}

CArchive& CArchive::operator<<(const CDateTime& t) {
    *this << static_cast<int32_t>(t.GetStatus());
    return *this << t.value();
}

CArchive& CArchive::operator>>(CDateTime& t) {
    int32_t status;
    double value;
    *this >> status >> value;
    t = CDateTime(value, static_cast<CDateTime::Status>(status));
    return *this;
}

void CArchive::WriteObject(CObject& obj) {
    const CRuntimeClass& cls = obj.GetRuntimeClass();
    // Classes are matched by the address of their CRuntimeClass, so each class needs a single such
    // object.
    const auto known =
        std::find_if(m_classes.begin(), m_classes.end(), [&](const auto& entry) { return entry.first == &cls; });
    if (known == m_classes.end()) {
        *this << kNewClassTag << cls.m_schema;
        const std::string_view name(cls.m_name);
        *this << static_cast<uint16_t>(name.size());
        Append(name);
        m_classes.emplace_back(&cls, m_mapCount++);
    } else if (known->second < kBigObjectTag) {
        *this << static_cast<uint16_t>(kClassTag | known->second);
    } else {
        *this << kBigObjectTag << (kBigClassTag | known->second);
    }
    // With the counter at 5, a new class takes 5 and its first object 6; the next object of that
    // class writes 5 in its tag and takes 7. Counting comes before Serialize so that nested
    // objects get later indices.
    ++m_mapCount; // the object's own index
    obj.Serialize(*this);
}

const CRuntimeClass* CArchive::LoadedClass(uint32_t index) const {
    // Indices are handed out in rising order, so the table is sorted; a file
    // that introduces its classes again and again must not make lookups slow.
    const auto it = std::lower_bound(m_classes.begin(), m_classes.end(), index,
                                     [](const auto& entry, uint32_t i) { return entry.second < i; });
    // The search stops at the first index not below the one wanted, so an index that belongs to an
    // object and not a class is caught by this comparison.
    return it != m_classes.end() && it->second == index ? it->first : nullptr;
}

const CRuntimeClass& CArchive::ReadClass(std::size_t tagOffset) {
    uint16_t tag;
    *this >> tag;
    if (tag == kNewClassTag) {
        uint16_t schema, length;
        *this >> schema >> length;
        // Refused before any byte of the name is requested.
        if (length >= 64) throw CArchiveException(CArchiveException::unknownClass, tagOffset);
        Need(length);
        const std::string_view name = m_in.substr(m_pos, length);
        m_pos += length;
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls) throw CArchiveException(CArchiveException::unknownClass, tagOffset);
        if (schema != cls->m_schema) throw CArchiveException(CArchiveException::badSchema, tagOffset);
        // A class introduced a second time gets another entry and index, which keeps the counter
        // in step with the file.
        m_classes.emplace_back(cls, m_mapCount++);
        return *cls;
    }
    // A run of objects of one class repeats the same tag, so the search is skipped. Entries are
    // only added, so a remembered tag keeps its meaning.
    if (m_lastClass && tag == m_lastClassTag) return *m_lastClass;
    uint32_t index;
    if (tag == kBigObjectTag) {
        uint32_t big;
        *this >> big;
        // Without the class bit the tag does not introduce an object, and such entries are not
        // accepted.
        if (!(big & kBigClassTag)) throw CArchiveException(CArchiveException::badReference, tagOffset);
        index = big & ~kBigClassTag;
    } else {
        if (!(tag & kClassTag)) throw CArchiveException(CArchiveException::badReference, tagOffset);
        index = tag & ~kClassTag;
    }
    const CRuntimeClass* cls = LoadedClass(index);
    if (!cls) throw CArchiveException(CArchiveException::badClassIndex, tagOffset);
    // Every large index shares this one 16-bit tag, so it cannot identify a class and is not
    // remembered.
    if (tag != kBigObjectTag) {
        m_lastClassTag = tag;
        m_lastClass = cls;
    }
    return *cls;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass& expected) {
    const std::size_t tagOffset = Offset();
    const CRuntimeClass& cls = ReadClass(tagOffset);
    // The class must match exactly; a derived class is refused as well.
    if (&cls != &expected) throw CArchiveException(CArchiveException::wrongClass, tagOffset);
    auto obj = cls.CreateObject();
    ++m_mapCount;
    obj->Serialize(*this);
    return obj;
}

void CArchive::ReadObjectInto(CObject& obj) {
    const std::size_t tagOffset = Offset();
    if (&ReadClass(tagOffset) != &obj.GetRuntimeClass())
        throw CArchiveException(CArchiveException::wrongClass, tagOffset);
    // Counted before Serialize, as in WriteObject. If Serialize throws, obj may be left partly
    // read.
    ++m_mapCount;
    obj.Serialize(*this);
}
