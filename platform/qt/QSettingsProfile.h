// CQSettingsProfile: the profile store on QSettings. With the organisation
// "kirobun" and the application "暦丸" the values live in the user's own
// settings: under HKCU\Software\kirobun\暦丸 on Windows,
// ~/.config/kirobun/暦丸.conf on Linux. Ints are stored as ints, strings as strings (CP932 in the program,
// Unicode in the store). A settings file holds the password's stored form and
// the recent file paths, so it is the user's alone (platform/qt/PrivateFiles.h),
// and an older one open to others is tightened when the store is opened. A
// value is written only when it differs from the stored one.
//
// Only a regular file is read as the store: a FIFO there would block the
// start for as long as nothing writes to it, a device could be read without
// end. With anything else than a file in its place, the values live in memory
// for this run alone, the thing in the way is never written to, and problem()
// says so for the user.
#pragma once

#include "platform/Profile.h"

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class CQSettingsProfile : public CProfileStore {
public:
    // The user's own settings of the organiser, in the platform's native store.
    CQSettingsProfile();
    // An INI file at iniFilePath (tests, portable set-ups).
    explicit CQSettingsProfile(const QString& iniFilePath);

    // A missing value, or one of the wrong type, reads as the default.
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override;
    CString GetProfileString(const std::string& section, const std::string& entry,
                             const CString& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    void WriteProfileString(const std::string& section, const std::string& entry, const CString& value) override;

    // Why the settings file could not be used, in words for the user; nothing
    // when it could.
    const std::optional<QString>& problem() const { return m_problem; }

private:
    static QString Key(const std::string& section, const std::string& entry);
    // Opens the store at file unless something other than a file is there.
    void OpenFile(const QString& file);
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);
    // Makes an existing file of the store the user's alone.
    void TightenExistingStore();
    // Makes the file the values are about to be written to the user's alone.
    void ProtectStore();

    std::unique_ptr<QSettings> m_settings; // nothing when the file cannot be used
    QHash<QString, QVariant> m_session;    // the values of this run without it
    std::optional<QString> m_problem;
};
