// CProfileStore: the per-user settings store (sections of named int and string
// values). A value that does not exist reads as the given default.
#pragma once

#include "platform/CString.h"

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class CProfileStore {
public:
    virtual ~CProfileStore() = default;
    virtual int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) = 0;
    virtual CString GetProfileString(const std::string& section, const std::string& entry,
                                     const CString& defaultValue) = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual void WriteProfileString(const std::string& section, const std::string& entry, const CString& value) = 0;
};

// In-memory store for tests and the command line. It remembers the order of
// writes so that callers can check what was written when.
class CMemoryProfileStore : public CProfileStore {
public:
    using Value = std::variant<int, CString>;
    using Key = std::pair<std::string, std::string>; // section, entry

    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override;
    CString GetProfileString(const std::string& section, const std::string& entry,
                             const CString& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    void WriteProfileString(const std::string& section, const std::string& entry, const CString& value) override;

    bool Contains(const std::string& section, const std::string& entry) const;
    void Remove(const std::string& section, const std::string& entry);
    const std::vector<Key>& writes() const { return m_writes; }
    const std::map<Key, Value>& values() const { return m_values; }

private:
    std::map<Key, Value> m_values;
    std::vector<Key> m_writes;
};
