/*
 * Creates folders and files with owner-only permissions passed to the creating call rather than
 * set afterwards, and strips group and other rights from a file that already exists.
 */
#include "platform/qt/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

bool MakePrivateFolder(const QString& folder) {
    QStringList missing;
    for (QFileInfo level(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())); !level.exists();
         level = QFileInfo(level.absolutePath())) {
        // With only a present, a/b/c collects a/b, then a/b/c: mkdir makes one level at a time, so
        // parents come first.
        missing.prepend(level.absoluteFilePath());
        if (level.isRoot()) break;
    }
    for (const QString& level : missing)
        if (!QDir().mkdir(level, kOwnerOnly | QFile::ExeOwner) && !QFileInfo(level).isDir()) return false;
    return QFileInfo(folder).isDir();
}

bool MakePrivateFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    const QFile::Permissions permissions = file.permissions();
    // Mode 0644 becomes 0600; the owner's own bits stay as they were.
    return !(permissions & kOthers) || file.setPermissions(permissions & ~kOthers);
}
