// The converter of code page 932 through ICU's windows-31j, which supplies the
// mapping of every assigned pair and of the half-width katakana.
#include "platform/SystemCp932.h"

#include <unicode/ucnv.h>

#include <stdexcept>

struct CSystemCp932::Converter {
    // Lets unique_ptr release the ICU handle with ucnv_close, as it must not be deleted.
    struct Closer {
        void operator()(UConverter* c) const { ucnv_close(c); }
    };
    std::unique_ptr<UConverter, Closer> icu;
};

CSystemCp932::CSystemCp932() : m_converter(std::make_unique<Converter>()) {
    UErrorCode status = U_ZERO_ERROR;
    m_converter->icu.reset(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !m_converter->icu) throw std::runtime_error("ICU converter windows-31j is not available");
    // By default ICU writes a substitution character for what it cannot map. The stop callbacks
    // turn that into an error status, which Decode and Encode report as 0.
    ucnv_setToUCallBack(m_converter->icu.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(m_converter->icu.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

// Defined here because unique_ptr needs the complete Converter to destroy it.
CSystemCp932::~CSystemCp932() = default;

char32_t CSystemCp932::Decode(std::string_view bytes) {
    UChar out[4];
    UErrorCode status = U_ZERO_ERROR;
    UConverter* icu = m_converter->icu.get();
    // Drops any state an earlier failed conversion left in the shared converter.
    ucnv_resetToUnicode(icu);
    const int32_t n = ucnv_toUChars(icu, out, 4, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status) && n == 1 ? out[0] : 0;
}

uint16_t CSystemCp932::Encode(char16_t c) {
    char out[4];
    UErrorCode status = U_ZERO_ERROR;
    UConverter* icu = m_converter->icu.get();
    ucnv_resetFromUnicode(icu);
    const UChar in = c;
    const int32_t n = ucnv_fromUChars(icu, out, 4, &in, 1, &status);
    // Only one or two bytes fit the result: U+3042 gives 0x82 and 0xA0, returned as 0x82A0. The
    // unsigned casts keep bytes above 0x7F from being sign-extended.
    if (U_FAILURE(status) || n < 1 || n > 2) return 0;
    const auto first = static_cast<unsigned char>(out[0]);
    return n == 1 ? first : static_cast<uint16_t>(first << 8 | static_cast<unsigned char>(out[1]));
}
