// The QSettings back end of the profile store, in a temporary folder.
#include "tests/Sjis.h"
#include "platform/qt/QSettingsProfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder, removed with the fixture object. Tests that pass
// IniPath() stay inside it by themselves; those that use the default store must call
// MoveUserSettingsHere before they construct a profile.
class QSettingsProfileTest : public ::testing::Test {
protected:
    QString IniPath() const { return dir.filePath(QStringLiteral("profile.ini")); }
    // The user's settings folder, where the default store lives, moved into
    // the test's folder: by the platform's variable, and for the stores of
    // QSettings that a test writes beside it.
    void MoveUserSettingsHere() {
        movedConfig = true;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    // Puts the environment variable back for the tests that follow in the same process. Tests that
    // never moved the settings skip this.
    void TearDown() override {
        if (!movedConfig) return;
        // qgetenv gives an empty array both for an unset and for an empty variable, so hadConfig
        // decides between restoring and removing it.
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir dir;
    bool movedConfig = false;
    // Read when the fixture is constructed, which is before a test body can change the variable.
    bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(QSettingsProfileTest, IntsAndJapaneseStringsRoundTripThroughTheFile) {
    {
        // The block ends this profile before the second one opens the file, so the values below
        // come from the file and not from the writer's memory.
        CQSettingsProfile profile(IniPath());
        profile.WriteProfileInt("Settings", "joutai", 3);
        profile.WriteProfileInt("Settings", "nenpi_gasorin", -85);
        profile.WriteProfileInt("Window size", "max", 1);
        // An unquoted comma separates list items in an INI file of QSettings. This name and the
        // "$argon2id$" text below would come back as lists if their commas were not protected.
        profile.WriteProfileString("Settings", "name", Sjis("山田 太郎, ﾔﾏﾀﾞ"));
        profile.WriteProfileString("Settings", "file", CString("$argon2id$v=19$m=65536,t=2,p=1$abc"));
        profile.WriteProfileString("Window size", "Rect", CString("0010 0020 0600 0400"));
        profile.WriteProfileString("Settings", "empty", CString());
    }
    CQSettingsProfile profile(IniPath());
    EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 3);
    EXPECT_EQ(profile.GetProfileInt("Settings", "nenpi_gasorin", 0), -85);
    EXPECT_EQ(profile.GetProfileInt("Window size", "max", 0), 1);
    EXPECT_EQ(profile.GetProfileString("Settings", "name", CString()), Sjis("山田 太郎, ﾔﾏﾀﾞ"));
    EXPECT_EQ(profile.GetProfileString("Settings", "file", CString()), CString("$argon2id$v=19$m=65536,t=2,p=1$abc"));
    EXPECT_EQ(profile.GetProfileString("Window size", "Rect", CString()), CString("0010 0020 0600 0400"));
    // A stored empty text counts as a value: the default is for a missing key only.
    EXPECT_EQ(profile.GetProfileString("Settings", "empty", CString("default")), CString());
}

TEST_F(QSettingsProfileTest, ValuesAreStoredAsIntsAndAsText) {
    {
        CQSettingsProfile profile(IniPath());
        profile.WriteProfileInt("Settings", "cursor", 2);
        profile.WriteProfileString("Settings", "name", Sjis("誰か"));
    }
    // Read back by plain QSettings, which shows the layout of the file: section and entry joined
    // by a slash, and the text as Unicode instead of CP932 bytes.
    QSettings raw(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/cursor")).toInt(), 2);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/name")).toString(), QStringLiteral("誰か"));
}

TEST_F(QSettingsProfileTest, MissingOrMistypedValuesReadAsTheDefault) {
    {
        QSettings raw(IniPath(), QSettings::IniFormat);
        // Each value fails in its own way: "abc" is no number, 99999999999 is above the int limit
        // of 2147483647, a list is neither one number nor one text, and the emoji has no CP932
        // form.
        raw.setValue(QStringLiteral("Settings/joutai"), QStringLiteral("abc"));
        raw.setValue(QStringLiteral("Settings/pass"), QStringLiteral("99999999999"));
        raw.setValue(QStringLiteral("Settings/temae"), QStringList{QStringLiteral("1"), QStringLiteral("2")});
        raw.setValue(QStringLiteral("Settings/name"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        raw.setValue(QStringLiteral("Settings/file"), QStringLiteral("emoji 😀"));
    }
    CQSettingsProfile profile(IniPath());
    EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 123);
    EXPECT_EQ(profile.GetProfileInt("Settings", "pass", 0), 0);
    EXPECT_EQ(profile.GetProfileInt("Settings", "temae", 0), 0);
    // The default 256 differs from the 0 and 123 used above, so the result can only be the one
    // passed in this call.
    EXPECT_EQ(profile.GetProfileInt("Settings", "missing", 256), 256);
    EXPECT_EQ(profile.GetProfileString("Settings", "name", CString("d")), CString("d"));
    EXPECT_EQ(profile.GetProfileString("Settings", "file", CString("d")), CString("d"));
    EXPECT_EQ(profile.GetProfileString("Settings", "missing", CString("d")), CString("d"));
}

TEST_F(QSettingsProfileTest, DefaultStoreIsKirobunsOrganiser) {
    MoveUserSettingsHere();
    {
        CQSettingsProfile profile;
        profile.WriteProfileInt("Settings", "joutai", 1);
    }
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // With the native format QSettings uses a .conf file named by organisation and application
    // here. Windows keeps such values in the registry and macOS in a property list, so the path is
    // checked on neither.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kirobun/暦丸.conf"))));
#endif
    // A second profile, opened after the first is gone, finds the same default store.
    EXPECT_EQ(CQSettingsProfile().GetProfileInt("Settings", "joutai", 123), 1);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The permission bits of everyone but the owner. A result of zero after masking with these means
// that group and others have no access at all.
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Whatever the file-creation mask allows others, while alive.
class OpenMask {
public:
    // With 022 a file asked for as 0666 is made as 0644, readable by everyone. A stricter mask in
    // the environment would hide whether the profile restricts access itself. umask returns the
    // former mask, which the destructor puts back.
    OpenMask() : m_old(::umask(022)) {}
    ~OpenMask() { ::umask(m_old); }
    // A copy would set the mask back a second time, at the end of its own life.
    OpenMask(const OpenMask&) = delete;
    OpenMask& operator=(const OpenMask&) = delete;

private:
    mode_t m_old;
};

TEST_F(QSettingsProfileTest, TheFileIsTheUsersAloneAndSoIsTheFolderMadeForIt) {
    OpenMask mask;
    MoveUserSettingsHere();
    {
        CQSettingsProfile profile;
        profile.WriteProfileString("Settings", "file", CString("$argon2id$stored"));
    }
    const QFileInfo file(dir.filePath(QStringLiteral("kirobun/暦丸.conf")));
    ASSERT_TRUE(file.exists());
    // Qt reports the current user's rights next to the owner's. With the user bits masked out,
    // exactly read and write for the owner must remain, so an execute bit would fail too.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    const QFileInfo folder(file.absolutePath());
    EXPECT_FALSE(folder.permissions() & kOthers);
    EXPECT_EQ(CQSettingsProfile().GetProfileString("Settings", "file", CString()), CString("$argon2id$stored"));
}

TEST_F(QSettingsProfileTest, AFileOpenToOthersIsTightenedAtTheNextWrite) {
    OpenMask mask;
    const QString path = IniPath();
    {
        // Plain QSettings stands in for a file made without restrictions; under the mask it comes
        // out readable by others.
        QSettings older(path, QSettings::IniFormat);
        older.setValue(QStringLiteral("Settings/joutai"), 2);
    }
    // Checks the starting point: had the file been closed to others already, the test would prove
    // nothing.
    ASSERT_TRUE(QFile::permissions(path) & QFile::ReadOther);
    const QFile::Permissions folderBefore = QFileInfo(dir.path()).permissions();
    {
        CQSettingsProfile profile(path);
        profile.WriteProfileInt("Settings", "cursor", 1);
    }
    EXPECT_FALSE(QFile::permissions(path) & kOthers);
    EXPECT_EQ(QFileInfo(dir.path()).permissions(), folderBefore); // an existing folder is left alone
    // The value that was there before is still readable, so tightening the file did not cost its
    // contents.
    EXPECT_EQ(CQSettingsProfile(path).GetProfileInt("Settings", "joutai", 123), 2);
}

// A start that writes nothing still takes the file from the others.
TEST_F(QSettingsProfileTest, AFileOpenToOthersIsTightenedWhenOpenedEvenIfNothingIsWritten) {
    OpenMask mask;
    const QString path = IniPath();
    {
        QSettings older(path, QSettings::IniFormat);
        older.setValue(QStringLiteral("Settings/joutai"), 2);
    }
    ASSERT_TRUE(QFile::permissions(path) & QFile::ReadOther);
    {
        CQSettingsProfile profile(path);
        profile.WriteProfileInt("Settings", "joutai", 2); // unchanged: not written
    }
    EXPECT_FALSE(QFile::permissions(path) & kOthers);
    // The path is free before the profile is opened, so the same check after it tells what opening
    // did.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.ini"))));
    CQSettingsProfile missing(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.ini")))) << "opening creates no file";
}
#endif

TEST_F(QSettingsProfileTest, OnlyTheUsersOwnValuesAreRead) {
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "the registry cannot be moved to a folder of the test's own";
#endif
    MoveUserSettingsHere();
    // The system-wide store is moved as well, so the test neither reads nor writes the machine's
    // real one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    // Values of the same organisation outside the organiser's own store.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kirobun"))
        .setValue(QStringLiteral("Settings/joutai"), 2);
    // This temporary and the one before it are destroyed at the end of their statements, which
    // writes their values out before the profile opens.
    QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("kirobun"), QStringLiteral("暦丸"))
        .setValue(QStringLiteral("Settings/name"), QStringLiteral("管理者"));

    CQSettingsProfile profile;
    // By default QSettings falls back from the application's file to the organisation's and then
    // to the system's. That would give 2 here and the system's text for the name; the defaults
    // show that no fallback is used.
    EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 123); // still the first run
    EXPECT_EQ(profile.GetProfileString("Settings", "name", CString()).ToUtf8(), "");
}

#if defined(Q_OS_UNIX)
// Something other than a file where the settings file belongs: the program
// starts on the defaults, says why, and leaves the thing alone.
TEST_F(QSettingsProfileTest, AFifoInPlaceOfTheFileIsNeitherReadNorReplaced) {
    const QString path = IniPath();
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does so
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        CQSettingsProfile profile(path); // would block here while reading it
        // ASSERT rather than EXPECT, because the next lines dereference the result.
        ASSERT_TRUE(profile.problem());
        EXPECT_TRUE(profile.problem()->contains(QStringLiteral("ファイルではない")));
        EXPECT_TRUE(profile.problem()->contains(path));
        EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 123);
        // The run keeps its own changes in memory.
        profile.WriteProfileInt("Settings", "joutai", 2);
        profile.WriteProfileString("Settings", "name", Sjis("誰か"));
        EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 2);
        EXPECT_EQ(profile.GetProfileString("Settings", "name", CString()), Sjis("誰か"));
    }
    struct stat after {};
    // Looked at after the profile is gone, so a file put in place by a late write would show too.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}
#endif

TEST_F(QSettingsProfileTest, AFolderInPlaceOfTheFileIsReportedAndKept) {
    MoveUserSettingsHere();
    const QString path = dir.filePath(QStringLiteral("kirobun/暦丸.conf"));
    // Makes a folder under the very name the default store's file would have, parents included.
    ASSERT_TRUE(QDir().mkpath(path));
    {
        CQSettingsProfile profile;
#if defined(Q_OS_WIN)
        EXPECT_FALSE(profile.problem()); // the registry, not the folder
#else
        ASSERT_TRUE(profile.problem());
        profile.WriteProfileInt("Settings", "joutai", 2);
        EXPECT_EQ(profile.GetProfileInt("Settings", "joutai", 123), 2);
#endif
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Nothing was written inside the folder either, although the profile accepted a value.
    EXPECT_TRUE(QDir(path).isEmpty());
}

TEST_F(QSettingsProfileTest, ARegularFileIsNoProblem) {
    EXPECT_FALSE(CQSettingsProfile(IniPath()).problem()); // missing: made at the first write
    {
        // The block closes the file, so its buffered text is on disk before the profile reads it.
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\njoutai=2\n");
    }
    const CQSettingsProfile profile(IniPath());
    EXPECT_FALSE(profile.problem());
}

// The file's bytes and modification time, set far back first so that a
// rewrite within the same second shows too.
struct FileState {
    QByteArray bytes;
    qint64 modified = 0;
    // Compares bytes and time together: a rewrite with identical bytes still counts as a change
    // through its time.
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState AgedState(const QString& path) {
    QFile file(path);
    // Setting the time needs a file open for writing; ReadWrite allows that and keeps the
    // contents. A file that cannot be opened gives no bytes and time 0.
    if (!file.open(QIODevice::ReadWrite)) return {};
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime);
    return {file.readAll(), file.fileTime(QFileDevice::FileModificationTime).toSecsSinceEpoch()};
}

// Opens for reading only and leaves the modification time as found, so it can be compared with
// what AgedState returned.
FileState StateOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return {file.readAll(), file.fileTime(QFileDevice::FileModificationTime).toSecsSinceEpoch()};
}

TEST_F(QSettingsProfileTest, AValueWrittenAgainUnchangedLeavesTheFileAlone) {
    {
        CQSettingsProfile profile(IniPath());
        profile.WriteProfileInt("Settings", "joutai", 3);
        profile.WriteProfileString("Settings", "name", Sjis("山田 太郎, ﾔﾏﾀﾞ"));
        profile.WriteProfileString("Recent File List", "File2", CString());
    }
    struct Case {
        const char* what;
        std::function<void(CQSettingsProfile&)> write;
        bool changes;
    };
    // The cases share one file and run in this order: "another int" turns joutai from 3 into 1,
    // and the text case then replaces that 1. The last case writes 0 to a missing key, which must
    // be stored even though a reader with default 0 would see no difference.
    const Case cases[] = {
        {"the same int", [](CQSettingsProfile& p) { p.WriteProfileInt("Settings", "joutai", 3); }, false},
        {"the same text",
         [](CQSettingsProfile& p) { p.WriteProfileString("Settings", "name", Sjis("山田 太郎, ﾔﾏﾀﾞ")); }, false},
        {"the same empty text",
         [](CQSettingsProfile& p) { p.WriteProfileString("Recent File List", "File2", CString()); }, false},
        {"another int", [](CQSettingsProfile& p) { p.WriteProfileInt("Settings", "joutai", 1); }, true},
        {"another text", [](CQSettingsProfile& p) { p.WriteProfileString("Settings", "name", Sjis("花子")); }, true},
        {"text where an int was",
         [](CQSettingsProfile& p) { p.WriteProfileString("Settings", "joutai", CString("x")); }, true},
        {"a new value", [](CQSettingsProfile& p) { p.WriteProfileInt("Settings", "temae", 0); }, true},
    };
    for (const Case& c : cases) {
        // Sets the time back again for each case, so a change made by the case before does not
        // count.
        const FileState before = AgedState(IniPath());
        {
            CQSettingsProfile profile(IniPath());
            // The profile ends with this block, so whatever it still had to write is in the file
            // before StateOf looks.
            c.write(profile);
        }
        EXPECT_EQ(StateOf(IniPath()) != before, c.changes) << c.what;
    }
}

} // namespace
