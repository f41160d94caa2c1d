// CByteSink: where a writer hands the bytes it makes, piece by piece, so that
// a file, an export or a save never has to be held whole before it goes out.
#pragma once

#include <string>
#include <string_view>

class CByteSink {
public:
    // Takes bytes; they need not outlive the call.
    virtual void Write(std::string_view bytes) = 0;

protected:
    ~CByteSink() = default;
};

// A sink that appends to a string, for callers that want the bytes in memory.
class CStringSink final : public CByteSink {
public:
    explicit CStringSink(std::string& out) : m_out(out) {}
    void Write(std::string_view bytes) override { m_out.append(bytes); }

private:
    std::string& m_out;
};
