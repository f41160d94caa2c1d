#include "app/FontConfigurationWarmUp.h"

#if VEMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// The font configuration library may be called from any thread; Qt's own font
// database is not touched here.
CFontConfigurationWarmUp::CFontConfigurationWarmUp() {
#if VEMORA_HAVE_FONTCONFIG
    m_reader = std::jthread([] { FcInit(); });
#endif
}

void CFontConfigurationWarmUp::Wait() {
    if (m_reader.joinable()) m_reader.join();
}
