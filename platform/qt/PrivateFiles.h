// Files that only their user may see, such as the settings (which hold the
// password's stored form and the recent file paths) and the lock of the
// running organiser: created readable and writable by the user alone, in
// folders of the user alone.
#pragma once

#include <QString>

// Creates folder and any missing parent, each one it creates open to the user
// alone; a folder that exists is left as it is. True when folder exists.
bool MakePrivateFolder(const QString& folder);

// Creates the file at path, empty and open to the user alone, when it is
// missing; an existing one loses whatever others were allowed to do with it.
// True when the file is the user's alone.
bool MakePrivateFile(const QString& path);
