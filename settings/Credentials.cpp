#include "settings/Credentials.h"

#include <sodium.h>

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

namespace {

constexpr std::string_view kMarker = "$argon2id$";

void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("暗号ライブラリを初期化できません");
}

// Compares over the stored length only, so the time depends on neither the
// typed bytes nor where they first differ. The copy of the typed bytes is
// never longer than the stored value, so wiping it leaves none behind.
bool SamePlain(std::string_view typed, std::string_view stored) {
    std::string padded(stored.size(), '\0');
    typed.copy(padded.data(), stored.size());
    const bool sameBytes = sodium_memcmp(padded.data(), stored.data(), stored.size()) == 0;
    sodium_memzero(padded.data(), padded.size());
    return sameBytes && typed.size() == stored.size();
}

} // namespace

bool IsProtected(const CString& stored) { return stored.bytes().starts_with(kMarker); }

CString ProtectPassword(const CString& plain) {
    EnsureSodium();
    char hash[crypto_pwhash_STRBYTES];
    const std::string_view bytes = plain.bytes();
    if (crypto_pwhash_str_alg(hash, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return CString(hash);
}

bool CheckPassword(const CString& typed, const CString& stored) {
    if (stored.IsEmpty()) return typed.IsEmpty();
    if (!IsProtected(stored)) return SamePlain(typed.bytes(), stored.bytes());
    EnsureSodium();
    const std::string_view bytes = typed.bytes();
    const std::string hash(stored.bytes()); // the verifier reads up to its terminating zero
    return crypto_pwhash_str_verify(hash.c_str(), bytes.data(), bytes.size()) == 0;
}

CString UpgradeStoredPassword(const CString& stored) { return IsProtected(stored) ? stored : ProtectPassword(stored); }

} // namespace settings
