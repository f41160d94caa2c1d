// Bytes handed to a loading archive a few at a time, as a file may come: for
// tests and fuzz targets that read the same bytes whole and in pieces.
#pragma once

#include "platform/Archive.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace test_support {

class PieceSource final : public CArchiveSource {
public:
    PieceSource(std::string_view bytes, std::size_t piece) : m_rest(bytes), m_piece(piece) {}
    std::size_t Read(char* to, std::size_t room) override {
        const std::size_t n = std::min({room, m_piece, m_rest.size()});
        m_rest.copy(to, n);
        m_rest.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_rest;
    std::size_t m_piece;
};

} // namespace test_support
