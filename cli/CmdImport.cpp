// vemora-cli import --format ics|vcf|csv FILE.vmr IN [--out OUT.vmr]
// [--from YYYY-MM-DD --to YYYY-MM-DD]: reads the events, contacts or
// refuellings of IN into the document FILE.vmr, saves it (over FILE.vmr, or
// as OUT.vmr) and prints what was added as JSON. Items the document already
// holds are skipped, so running it twice adds nothing the second time.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "import/ImportCommand.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

int Run(const Args& args);
const Command kImport{
    "import", "import --format ics|vcf|csv FILE.vmr IN [--out OUT.vmr] [--from YYYY-MM-DD --to YYYY-MM-DD]", Run};
const CommandRegistration registration(kImport);

struct ImportArgs {
    ImportFormat format = ImportFormat::iCalendar;
    std::string document, input, out;
    std::optional<std::chrono::year_month_day> from, to;
};

std::optional<std::chrono::year_month_day> DateOf(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char end = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// The options and the two files; nothing (after saying why) on bad usage.
std::optional<ImportArgs> Parse(const Args& args) {
    ImportArgs parsed;
    std::vector<std::string> files;
    bool formatGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--format" || arg == "--out" || arg == "--from" || arg == "--to";
        if (!takesValue) {
            files.push_back(arg);
            continue;
        }
        if (i + 1 == args.size()) {
            Error(arg + " needs a value");
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--format") {
            const auto format = ImportFormatByExtension(value);
            if (!format) {
                Error("--format must be ics, vcf or csv: " + value);
                return std::nullopt;
            }
            parsed.format = *format;
            formatGiven = true;
        } else if (arg == "--out") {
            parsed.out = value;
        } else {
            const auto date = DateOf(value);
            if (!date) {
                Error(arg + " must be a date YYYY-MM-DD: " + value);
                return std::nullopt;
            }
            (arg == "--from" ? parsed.from : parsed.to) = date;
        }
    }
    if (!formatGiven || files.size() != 2 || parsed.from.has_value() != parsed.to.has_value()) return std::nullopt;
    if (parsed.from && *parsed.from > *parsed.to) {
        Error("--from must not be after --to");
        return std::nullopt;
    }
    parsed.document = files[0];
    parsed.input = files[1];
    return parsed;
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

int Run(const Args& args) {
    const auto parsed = Parse(args);
    if (!parsed) return UsageError(kImport);
    Session session;
    if (!session.Load(parsed->document)) return kFileError;
    CVemoraDoc& doc = session.doc();
    const CImportRange range =
        parsed->from ? CImportRange{*parsed->from, *parsed->to} : DefaultImportRange(TodayInJapan());
    try {
        const CImportPlan plan = PlanImportFile(doc.records, parsed->format, parsed->input, range);
        ApplyImportPlan(doc, plan, ImportLabel(parsed->format));
        if (!session.Save(parsed->out.empty() ? parsed->document : parsed->out)) return kFileError;
        std::cout << SummaryOf(plan).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } catch (const std::runtime_error& e) {
        Error(e.what());
        return kFileError;
    }
    return WithOutputWritten(kOk);
}

} // namespace
} // namespace cli
