// Code page 932 one character at a time, in both directions. Every byte
// sequence decodes to characters that encode back to the same bytes, so text
// read from a file can be shown, edited around and stored again unchanged:
//   - bytes 0x00 to 0x7F are themselves, control characters included;
//   - 0x80, 0xA0 and 0xFD to 0xFF are the code page's own U+0080 and
//     U+F8F0 to U+F8F3;
//   - a lead byte without a trail byte, and a pair the code page leaves
//     unassigned, become private-use characters of plane 15 (U+F0000 plus the
//     byte, or plus the pair as a 16-bit number) that stand for exactly them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// The character that the bytes at pos stand for; pos moves past its bytes.
// pos must be before the end of bytes.
char32_t Decode(std::string_view bytes, std::size_t& pos);

// True for the private-use characters that stand for bytes the code page
// assigns no character to.
bool IsUndecodable(char32_t c);

// Appends the bytes of c to out; false, and nothing appended, when the code
// page cannot hold c. The characters that input methods produce in place of
// the code page's own (the wave dash U+301C for U+FF5E and five more) are
// taken as those.
bool Encode(char32_t c, std::string& out);
// The same into out, which has room for two bytes: the end of the bytes
// written, or nullptr.
char* Encode(char32_t c, char* out);

} // namespace cp932
