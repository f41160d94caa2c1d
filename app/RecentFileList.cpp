/*
 * Keeps a short list of paths in memory and mirrors it to numbered profile entries. The
 * constructor loads it once. Add and Remove then compare absolute, cleaned paths and rewrite all
 * entries when the list has changed.
 */
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace {

constexpr const char* kSection = "Recent File List";

std::string EntryName(int index) { return "File" + std::to_string(index + 1); }

// Paths are compared as the file system names them.
QString Canonical(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

CRecentFileList::CRecentFileList(CProfileStore& profile) : m_profile(profile) {
    for (int i = 0; i < kSize; ++i) {
        const CString stored = m_profile.GetProfileString(kSection, EntryName(i), CString());
        // Empty entries are skipped, so a gap closes up in the list.
        if (!stored.IsEmpty()) m_files.append(QString::fromStdString(stored.ToUtf8()));
    }
}

void CRecentFileList::Add(const QString& path) {
    const QString file = Canonical(path);
    // Checked before the list changes, because Write dereferences the same conversion.
    if (!CString::FromUtf8(file.toStdString())) return;
    // A file opened again while it heads the list changes nothing to write.
    if (!m_files.isEmpty() && m_files.front() == file) return;
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > kSize) m_files.removeLast();
    Write();
}

void CRecentFileList::Remove(const QString& path) {
    if (m_files.removeAll(Canonical(path)) > 0) Write();
}

void CRecentFileList::Write() {
    for (int i = 0; i < kSize; ++i) {
        // Slots past the end are written empty: with two files left, File3 and File4 are cleared.
        const CString value = i < m_files.size() ? *CString::FromUtf8(m_files[i].toStdString()) : CString();
        m_profile.WriteProfileString(kSection, EntryName(i), value);
    }
}
