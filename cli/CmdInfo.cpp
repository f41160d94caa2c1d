// vemora-cli info FILE: a short summary of a document.
#include "cli/CliSession.h"
#include "cli/Command.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {
namespace {

struct Info final : DeclaredCommand {
    std::string file;
    void Declare(CLI::App& app) override { app.add_option("FILE", file, "the document")->required(); }
    int Run() override;
};
const CommandRegistration registration({"info", "info FILE", nullptr, Declared<Info>});

int Info::Run() {
    Session session;
    // Load has already printed the reason, so only the exit code is left to give.
    if (!session.Load(file)) return kFileError;
    const CVemoraDoc& doc = session.doc();
    std::printf("day titles:      %d\n", doc.records.dayTitleList.GetCount());
    std::printf("day memos:       %d\n", doc.records.dayMemoList.GetCount());
    std::printf("mail entries:    %d\n", doc.records.mailEntryList.GetCount());
    std::printf("mail memos:      %d\n", doc.records.mailMemoList.GetCount());
    std::printf("timetables:      %d\n", doc.records.jikokuList.GetCount());
    std::printf("timetable memos: %d\n", doc.records.jikokuMemoList.GetCount());
    std::printf("fuel pages:      %d\n", doc.records.nenpiList.GetCount());
    std::printf("fuel memos:      %d\n", doc.records.nenpiMemoList.GetCount());
    // In the order of restDays, where index 0 is Sunday: with 0 and 6 set the line ends in " Sun
    // Sat".
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // No newline yet: the names follow on this line, each with its own leading space, and the
    // printf after the loop opens with the newline that ends it, even when no day is set.
    std::printf("rest days:      ");
    for (int d = 0; d < 7; ++d)
        if (doc.records.restDays[d]) std::printf(" %s", kDays[d]);
    // Only the value 1 counts as yes; every other value prints no.
    std::printf("\nholidays rest:   %s\n", doc.records.holidayRest == 1 ? "yes" : "no");
    return kOk;
}

} // namespace
} // namespace cli
