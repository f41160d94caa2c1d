// A sink that counts the bytes it is handed and keeps nothing: what a timed
// export writes to, so that the disk is not timed.
#pragma once

#include "platform/ByteSink.h"

#include <cstddef>
#include <string_view>

namespace bench {

class CByteCountingSink final : public CByteSink {
public:
    void Write(std::string_view bytes) override { m_bytes += bytes.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    std::size_t m_bytes = 0;
};

} // namespace bench
