#include "platform/qt/QSettingsProfile.h"

#include "platform/qt/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>
#include <optional>

namespace {

// An int from a stored value: integers as they are (within int range), text
// only when it is a whole decimal number (text formats keep ints as text).
std::optional<int> IntFrom(const QVariant& v) {
    bool ok = false;
    qlonglong n = 0;
    switch (v.typeId()) {
    case QMetaType::UInt: // a registry DWORD: the bits of an int
        return static_cast<int>(v.toUInt());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: n = v.toLongLong(&ok); break;
    case QMetaType::QString: n = v.toString().toLongLong(&ok); break;
    case QMetaType::QByteArray: n = v.toByteArray().toLongLong(&ok); break;
    default: return std::nullopt;
    }
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

} // namespace

CQSettingsProfile::CQSettingsProfile() {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    m_settings = std::make_unique<QSettings>(QStringLiteral("kirobun"), QStringLiteral("暦丸"));
    // The settings are the user's own: a value missing there reads as its
    // default, never as one from the organisation-wide or system-wide store.
    m_settings->setFallbacksEnabled(false);
    TightenExistingStore();
#else
    // The user's own file alone, where the platform's settings would keep it:
    // no organisation-wide or system-wide file is read, so no value comes
    // from a store the user did not write.
    OpenFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
             QStringLiteral("/kirobun/暦丸.conf"));
#endif
}

CQSettingsProfile::CQSettingsProfile(const QString& iniFilePath) { OpenFile(iniFilePath); }

void CQSettingsProfile::OpenFile(const QString& file) {
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        m_problem = QStringLiteral("設定ファイル「%1」がファイルではないため、設定を読み込めません。"
                                   "既定の設定で起動します。変更した設定は保存されません。")
                        .arg(QDir::toNativeSeparators(file));
        return;
    }
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    TightenExistingStore();
}

QVariant CQSettingsProfile::Value(const QString& key) const {
    return m_settings ? m_settings->value(key) : m_session.value(key);
}

void CQSettingsProfile::SetValue(const QString& key, const QVariant& value) {
    if (!m_settings) {
        m_session.insert(key, value);
        return;
    }
    ProtectStore();
    m_settings->setValue(key, value);
}

QString CQSettingsProfile::Key(const std::string& section, const std::string& entry) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

int CQSettingsProfile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) {
    return IntFrom(Value(Key(section, entry))).value_or(defaultValue);
}

CString CQSettingsProfile::GetProfileString(const std::string& section, const std::string& entry,
                                            const CString& defaultValue) {
    const QVariant v = Value(Key(section, entry));
    if (v.typeId() != QMetaType::QString) return defaultValue;
    // Text that code page 932 cannot hold was not written by the organiser.
    return CString::FromUtf8(v.toString().toStdString()).value_or(defaultValue);
}

// A value already stored as it would be written is not written again: every
// write rewrites the whole store and flushes it to disk, and a start that
// changes no setting should leave the store alone.
void CQSettingsProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    const QString key = Key(section, entry);
    const QVariant stored = Value(key);
    if (stored.isValid() && IntFrom(stored) == value) return;
    SetValue(key, value);
}

void CQSettingsProfile::WriteProfileString(const std::string& section, const std::string& entry, const CString& value) {
    const QString key = Key(section, entry);
    const QString text = QString::fromStdString(value.ToUtf8());
    const QVariant stored = Value(key);
    if (stored.typeId() == QMetaType::QString && stored.toString() == text) return;
    SetValue(key, text);
}

void CQSettingsProfile::TightenExistingStore() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Values that do not change are not written, so an older file open to
    // others cannot wait for a write to be made the user's alone. Only its
    // permissions change: its bytes and modification time stay.
    const QString file = m_settings->fileName();
    if (QFileInfo::exists(file)) MakePrivateFile(file);
#endif
}

void CQSettingsProfile::ProtectStore() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // QSettings rewrites the file through a temporary one that takes over
    // the permissions of the file it replaces, so they need setting only here.
    const QString file = m_settings->fileName();
    if (MakePrivateFolder(QFileInfo(file).absolutePath())) MakePrivateFile(file);
#endif
}
