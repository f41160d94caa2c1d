// vemora-cli import --format ics|vcf|csv FILE.vmr IN [--out OUT.vmr]
// [--from YYYY-MM-DD --to YYYY-MM-DD]: reads the events, contacts or
// refuellings of IN into the document FILE.vmr, saves it (over FILE.vmr, or
// as OUT.vmr) and prints what was added as JSON. Items the document already
// holds are skipped, so running it twice adds nothing the second time.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "import/ImportCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

std::optional<std::chrono::year_month_day> DateOf(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

struct Import final : DeclaredCommand {
    std::string format, document, input;
    std::optional<std::string> out, from, to;
    void Declare(CLI::App& app) override {
        app.add_option("--format", format, "ics: events, vcf: contacts, csv: refuellings")->required();
        app.add_option("FILE", document, "the document to import into")->required();
        app.add_option("IN", input, "the file to import")->required();
        app.add_option("--out", out, "where to save the document (FILE unless given)");
        app.add_option("--from", from, "the first day of repeated events (a year back unless given)");
        app.add_option("--to", to, "the last day of repeated events (two years ahead unless given)");
    }
    int Run() override;
};
const Command kImport{"import",
                      "import --format ics|vcf|csv FILE.vmr IN [--out OUT.vmr] [--from YYYY-MM-DD --to YYYY-MM-DD]",
                      nullptr, Declared<Import>};
const CommandRegistration registration(kImport);

// The range of repeated events the options give, the default without them;
// nothing (after saying why) when they name no range.
std::optional<CImportRange> RangeOf(const std::optional<std::string>& from, const std::optional<std::string>& to) {
    if (!from && !to) return DefaultImportRange(TodayInJapan());
    if (!from || !to) {
        Error("--from and --to go together");
        return std::nullopt;
    }
    const auto first = DateOf(*from), last = DateOf(*to);
    if (!first || !last) {
        Error(std::string(first ? "--to" : "--from") + " must be a date YYYY-MM-DD: " + (first ? *to : *from));
        return std::nullopt;
    }
    if (*first > *last) {
        Error("--from must not be after --to");
        return std::nullopt;
    }
    return CImportRange{*first, *last};
}

nlohmann::json SummaryOf(const CImportPlan& plan) {
    const CImportCounts& c = plan.counts;
    static const char* kKinds[] = {"events", "contacts", "refuellings"};
    return {{"kind", kKinds[static_cast<int>(plan.kind())]},
            {"added", c.added},
            {"existing", c.existing},
            {"toMemo", c.toMemo},
            {"notPlaced", c.notPlaced},
            {"replaced", c.replaced},
            {"summary", ImportSummary(plan)}};
}

int Import::Run() {
    const auto importFormat = ImportFormatByExtension(format);
    if (!importFormat) {
        Error("--format must be ics, vcf or csv: " + format);
        return UsageError(kImport);
    }
    const std::optional<CImportRange> range = RangeOf(from, to);
    if (!range) return UsageError(kImport);
    Session session;
    if (!session.Load(document)) return kFileError;
    CVemoraDoc& doc = session.doc();
    try {
        const CImportPlan plan = PlanImportFile(doc.records, *importFormat, input, *range);
        ApplyImportPlan(doc, plan, ImportLabel(*importFormat));
        if (!session.Save(out.value_or(document))) return kFileError;
        std::cout << SummaryOf(plan).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return kFileError;
    }
    return WithOutputWritten(kOk);
}

} // namespace
} // namespace cli
