// InstalledFamily: the family of the font database that a requested family
// stands for. Qt searches all the system's fonts for a family the database
// does not hold before it tries that family's substitutions, and does so again
// for every size and script; asking for the installed family at once gives the
// same face without the search.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// family when installed holds it, else the first of its substitutes that
// installed holds, spelt as installed spells it; nothing when it holds none.
// An entry of installed may carry its foundry ("Family [Foundry]").
inline std::optional<QString> FindInstalledFamily(const QString& family, const QStringList& substitutes,
                                                  const QStringList& installed) {
    const auto held = [&installed](const QString& name) -> std::optional<QString> {
        for (const QString& entry : installed) {
            const QString bare = entry.left(entry.indexOf(QStringLiteral(" [")));
            if (bare.compare(name, Qt::CaseInsensitive) == 0) return bare;
        }
        return std::nullopt;
    };
    if (auto name = held(family)) return name;
    for (const QString& substitute : substitutes)
        if (auto name = held(substitute)) return name;
    return std::nullopt;
}

// The same against the application's font database and QFont's substitutions
// (needs a QGuiApplication).
inline std::optional<QString> FindInstalledFamily(const QString& family) {
    return FindInstalledFamily(family, QFont::substitutes(family), QFontDatabase::families());
}

// The installed family for family, or family itself when none is installed,
// which leaves the face to Qt's own matching and the substitutions.
inline QString InstalledFamily(const QString& family) { return FindInstalledFamily(family).value_or(family); }
