// CQSettingsProfile: the profile store on QSettings. With the organisation
// "kirobun" and the application "暦丸" the values live in the user's own
// settings: under HKCU\Software\kirobun\暦丸 on Windows,
// ~/.config/kirobun/暦丸.conf on Linux. Ints are stored as ints, strings as strings (CP932 in the program,
// Unicode in the store). A settings file holds the password's stored form and
// the recent file paths, so it is the user's alone (platform/qt/PrivateFiles.h),
// and an older one open to others is tightened when the store is opened. A
// value is written only when it differs from the stored one.
#pragma once

#include "platform/Profile.h"

#include <QSettings>
#include <QString>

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

private:
    static QString Key(const std::string& section, const std::string& entry);
    // Makes an existing file of the store the user's alone.
    void TightenExistingStore();
    // Makes the file the values are about to be written to the user's alone.
    void ProtectStore();

    QSettings m_settings;
};
