// vemora-cli info FILE: a short summary of a document.
#include "cli/CliSession.h"
#include "cli/Command.h"

#include <cstdio>

namespace cli {
namespace {

int Run(const Args& args);
const Command kInfo{"info", "info FILE", Run};
const CommandRegistration registration(kInfo);

int Run(const Args& args) {
    if (args.size() != 1) return UsageError(kInfo);
    Session session;
    if (!session.Load(args[0])) return kFileError;
    const CVemoraDoc& doc = session.doc();
    std::printf("day titles:      %d\n", doc.dayTitleList.GetCount());
    std::printf("day memos:       %d\n", doc.dayMemoList.GetCount());
    std::printf("mail entries:    %d\n", doc.mailEntryList.GetCount());
    std::printf("mail memos:      %d\n", doc.mailMemoList.GetCount());
    std::printf("timetables:      %d\n", doc.jikokuList.GetCount());
    std::printf("timetable memos: %d\n", doc.jikokuMemoList.GetCount());
    std::printf("fuel pages:      %d\n", doc.nenpiList.GetCount());
    std::printf("fuel memos:      %d\n", doc.nenpiMemoList.GetCount());
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::printf("rest days:      ");
    for (int d = 0; d < 7; ++d)
        if (doc.restDays[d]) std::printf(" %s", kDays[d]);
    std::printf("\nholidays rest:   %s\n", doc.holidayRest == 1 ? "yes" : "no");
    return kOk;
}

} // namespace
} // namespace cli
