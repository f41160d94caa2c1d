// The organiser about to start as the program starts it: a profile past its
// first run, a prompt of the test's type and the application with its lock
// and socket in a folder of the test's. The test sets the profile and the
// prompt's answers, then calls app.InitInstance with its command line; a test
// that keeps the three apart binds them by name:
//   AppStart<> start(instance);
//   auto& [profile, prompt, app] = start;
#pragma once

#include "app/VemoraApp.h"
#include "tests/support/UnattendedDocument.h"

#include <QString>

namespace test_support {

template <class Prompt = CScriptedPrompt>
struct AppStart {
    explicit AppStart(const QString& instanceFolder) : app(PastFirstRun(profile), prompt, instanceFolder) {}

    CMemoryProfileStore profile;
    Prompt prompt;
    CVemoraApp app;
};

} // namespace test_support
