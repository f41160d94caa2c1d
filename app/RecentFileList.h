// CRecentFileList: the four files used last, newest first, kept in the profile
// so that the File menu offers them again at the next start.
#pragma once

#include "platform/Profile.h"

#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the list from the profile.
    explicit CRecentFileList(CProfileStore& profile);

    const QStringList& files() const { return m_files; }
    bool IsEmpty() const { return m_files.isEmpty(); }

    // Puts path at the front (moving it there if it is listed already) and
    // writes the list when that changed it. A path the profile cannot hold (a character outside code
    // page 932) is left out.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Write();

    CProfileStore& m_profile;
    QStringList m_files;
};
