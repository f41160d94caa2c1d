// The credentials of a build without libsodium: the Windows cross build of
// the Qt-free libraries, whose tests store no password. Nothing is protected
// and nobody is let in, so that such a build can never weaken a password.
#include "settings/Credentials.h"

#include <stdexcept>

namespace settings {

namespace {

[[noreturn]] void Unavailable() { throw std::runtime_error("この版にはパスワードの保護がありません"); }

} // namespace

bool IsProtected(const CString& stored) { return stored.bytes().starts_with("$argon2id$"); }

CString ProtectPassword(const CString&) { Unavailable(); }

bool CheckPassword(const CString&, const CString&) { return false; }

CString UpgradeStoredPassword(const CString& stored) {
    if (!IsProtected(stored)) Unavailable();
    return stored;
}

} // namespace settings
