#include "platform/Cp932.h"

#include "platform/CString.h"
#include "platform/SystemCp932.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr char32_t kUndecodableBase = 0xF0000;

constexpr bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The five single bytes the code page itself maps, which not every converter
// decodes (ICU decodes none of them).
constexpr std::pair<unsigned char, char32_t> kOwnSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Input methods on Linux and macOS produce these code points where Windows
// produces the code page 932 ones; both mean the same character to the user.
char32_t ToCp932Variant(char32_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E; // wave dash
    case 0x2016: return 0x2225; // double vertical line
    case 0x2212: return 0xFF0D; // minus sign
    case 0x00A2: return 0xFFE0; // cent sign
    case 0x00A3: return 0xFFE1; // pound sign
    case 0x00AC: return 0xFFE2; // not sign
    default: return c;
    }
}

// The whole code page as lookup tables, built once.
struct CTables {
    std::array<char32_t, 256> single{}; // 0 for a lead byte
    std::vector<char32_t> pair;         // by (lead << 8 | trail); 0: unassigned
    std::vector<uint16_t> bytesOf;      // by BMP character: one byte, or lead << 8 | trail; 0: none

    CTables() : pair(0x10000, 0), bytesOf(0x10000, 0) {
        CSystemCp932 converter;
        FillSingleBytes(converter);
        FillPairs(converter);
    }

private:
    void FillSingleBytes(CSystemCp932& converter) {
        for (unsigned b = 0; b < 0x80; ++b) single[b] = b;
        for (unsigned b = 0x80; b < 0x100; ++b) {
            if (IsCp932LeadByte(static_cast<unsigned char>(b))) continue;
            const char byte = static_cast<char>(b);
            const char32_t c = converter.Decode(std::string_view(&byte, 1));
            single[b] = c ? c : kUndecodableBase + b;
        }
        for (const auto& [b, c] : kOwnSingleBytes) single[b] = c;
        for (unsigned b = 1; b < 0x100; ++b)
            if (single[b] && single[b] < 0x10000) bytesOf[single[b]] = static_cast<uint16_t>(b);
    }

    void FillPairs(CSystemCp932& converter) {
        for (unsigned lead = 0x81; lead < 0x100; ++lead) {
            if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0x40; trail < 0x100; ++trail) {
                if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const char32_t c = converter.Decode(std::string_view(bytes, 2));
                if (!c) continue;
                const auto index = static_cast<uint16_t>(lead << 8 | trail);
                pair[index] = c;
                // A character the code page holds twice is written with the
                // bytes the converter prefers, as every writer of the code page does.
                bytesOf[c] = bytesOf[c] ? converter.Encode(static_cast<char16_t>(c)) : index;
            }
        }
    }
};

const CTables& Tables() {
    static const CTables tables;
    return tables;
}

char* PutBytes(uint16_t bytes, char* out) {
    if (bytes > 0xFF) *out++ = static_cast<char>(bytes >> 8);
    *out++ = static_cast<char>(bytes & 0xFF);
    return out;
}

} // namespace

namespace cp932 {

char32_t Decode(std::string_view bytes, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(bytes[pos++]);
    if (b < 0x80) return b;
    const CTables& t = Tables();
    if (!IsCp932LeadByte(b)) return t.single[b];
    if (pos < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[pos]))) {
        const auto index = static_cast<uint16_t>(b << 8 | static_cast<unsigned char>(bytes[pos++]));
        return t.pair[index] ? t.pair[index] : kUndecodableBase + index;
    }
    return kUndecodableBase + b; // a lead byte without its trail byte
}

bool IsUndecodable(char32_t c) {
    if (c < kUndecodableBase || c > kUndecodableBase + 0xFFFF) return false;
    const auto v = static_cast<uint32_t>(c - kUndecodableBase);
    if (v <= 0xFF) return IsCp932LeadByte(static_cast<unsigned char>(v)) || Tables().single[v] == c;
    const auto lead = static_cast<unsigned char>(v >> 8);
    const auto trail = static_cast<unsigned char>(v & 0xFF);
    return IsCp932LeadByte(lead) && IsTrailByte(trail) && Tables().pair[v] == 0;
}

char* Encode(char32_t c, char* out) {
    c = ToCp932Variant(c);
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
        return out;
    }
    if (c < 0x10000) {
        const uint16_t bytes = Tables().bytesOf[c];
        return bytes ? PutBytes(bytes, out) : nullptr;
    }
    return IsUndecodable(c) ? PutBytes(static_cast<uint16_t>(c - kUndecodableBase), out) : nullptr;
}

bool Encode(char32_t c, std::string& out) {
    char bytes[2];
    const char* end = Encode(c, bytes);
    if (!end) return false;
    out.append(bytes, static_cast<std::size_t>(end - bytes));
    return true;
}

} // namespace cp932
