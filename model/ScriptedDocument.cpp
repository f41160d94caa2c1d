/*
 * Marks a memory profile as configured and returns that same object.
 */
#include "model/ScriptedDocument.h"

#include "model/SettingsStore.h"

CMemoryProfileStore& PastFirstRun(CMemoryProfileStore& profile) {
    SkipFirstRun(profile);
    return profile;
}
