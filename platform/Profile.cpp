/*
 * Keeps settings in a map keyed by section and entry, each value held as an int or a string,
 * beside a log of the keys written.
 */
#include "platform/Profile.h"

int CMemoryProfileStore::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) {
    const auto it = m_values.find({section, entry});
    if (it == m_values.end()) return defaultValue;
    // Null when the entry holds a string: a value of the other type reads as the default and is
    // not converted.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

CString CMemoryProfileStore::GetProfileString(const std::string& section, const std::string& entry,
                                              const CString& defaultValue) {
    const auto it = m_values.find({section, entry});
    if (it == m_values.end()) return defaultValue;
    const CString* v = std::get_if<CString>(&it->second);
    return v ? *v : defaultValue;
}

void CMemoryProfileStore::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    // Replaces an earlier value, even one of the other type, while the log grows on every write,
    // so an entry written twice is listed twice.
    m_values[{section, entry}] = value;
    m_writes.emplace_back(section, entry);
}

void CMemoryProfileStore::WriteProfileString(const std::string& section, const std::string& entry,
                                             const CString& value) {
    m_values[{section, entry}] = value;
    m_writes.emplace_back(section, entry);
}

bool CMemoryProfileStore::Contains(const std::string& section, const std::string& entry) const {
    return m_values.contains({section, entry});
}

// Leaves the write log as it is; removing an absent entry does nothing.
void CMemoryProfileStore::Remove(const std::string& section, const std::string& entry) {
    m_values.erase({section, entry});
}
