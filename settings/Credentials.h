// The stored form of the password and its check. The password is kept only as
// an Argon2id hash string (libsodium's "$argon2id$..." encoding, salt and
// limits included); a value without that marker is a plain password written
// by an earlier installation and is still accepted until it is next written.
// Nothing here logs or shows a password or its stored form.
#pragma once

#include "platform/CString.h"

namespace settings {

// The stored form of plain (a fresh salt each time); throws std::bad_alloc
// when the hash cannot get its memory.
CString ProtectPassword(const CString& plain);

// True when typed is the password that stored was made from. An empty stored
// value accepts only an empty entry; an old plain value is compared byte for
// byte. Every comparison takes a time that does not depend on the bytes.
bool CheckPassword(const CString& typed, const CString& stored);

// True when stored carries the marker of the protected form.
bool IsProtected(const CString& stored);

// What to write back for a stored value: a protected value as it is, an old
// plain (or empty) value in its protected form.
CString UpgradeStoredPassword(const CString& stored);

} // namespace settings
