// CSaveBackups: the step a save takes before it replaces a document file:
// what the file holds is kept as a generation, and the generations the rule
// no longer keeps go. It never stops a save: a backup that fails comes back
// as a message, once for a run of failures, until a backup works again.
#pragma once

#include "backup/BackupStore.h"
#include "platform/FileIO.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace backup {

class CSaveBackups {
public:
    // Where the generations go; empty keeps none.
    void SetRoot(std::string root);
    const std::string& root() const { return m_store.root(); }

    // Before image replaces the file at documentPath: keeps the file, unless
    // there is none or it holds image already (nothing would be lost). The
    // message (Japanese, naming the folder) when this is the first backup to
    // fail since the program started or since one last worked.
    std::optional<std::string> BeforeSave(const std::string& documentPath, std::string_view image,
                                          Seconds now) noexcept;
    // The same for a save whose bytes are not held: replacement gives the
    // stamp they will have, asked for only when there is a file to keep, and
    // a file of that size and checksum counts as holding them already.
    std::optional<std::string> BeforeSave(const std::string& documentPath,
                                          const std::function<CFileStamp()>& replacement, Seconds now) noexcept;

private:
    CBackupStore m_store{{}};
    bool m_failing = false;
};

} // namespace backup
