// vemora-cli find FILE.vmr QUERY...: every text of the document that holds
// all the words of the query, one JSON object a line, in the order the find
// window lists them. Exits with 1 when nothing is found.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "search/Find.h"
#include "search/Fold.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <optional>

namespace cli {
namespace {

int Run(const Args& args);
const Command kFind{"find", "find FILE.vmr QUERY...", Run};
const CommandRegistration registration(kFind);

// The exit code of a search that found nothing, as grep has it.
constexpr int kNothingFound = 1;

struct FindArgs {
    std::string file;
    std::string query; // the words, joined by spaces
};

std::optional<FindArgs> ParseArgs(const Args& args) {
    if (args.size() < 2) return std::nullopt;
    FindArgs parsed{args[0], args[1]};
    for (std::size_t i = 2; i < args.size(); ++i) parsed.query += ' ' + args[i];
    return parsed;
}

const char* ModeKey(Mode mode) {
    switch (mode) {
    case Mode::schedule: return "schedule";
    case Mode::mail: return "mail";
    case Mode::timetable: return "timetable";
    case Mode::fuel: return "fuel";
    }
    return "";
}

nlohmann::json LineOf(const search::Match& match) {
    const search::Place& place = match.place;
    nlohmann::json line{{"mode", ModeKey(place.mode)}};
    if (place.mode == Mode::schedule) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", place.year, place.month, place.day);
        line["date"] = date;
    } else {
        line["page"] = place.page;
    }
    if (place.row) line["row"] = *place.row;
    if (place.slot) line["slot"] = *place.slot;
    line["field"] = search::FieldKey(match.field);
    line["text"] = match.context;
    return line;
}

int Run(const Args& args) {
    const auto parsed = ParseArgs(args);
    if (!parsed) return UsageError(kFind);
    const auto words = search::FoldQuery(parsed->query);
    if (words.empty()) {
        Error("検索する語がありません");
        return kUsage;
    }
    Session session;
    if (!session.Load(parsed->file)) return kFileError;
    const search::Results results = search::CFinder(session.doc().records).Find(words);
    for (const search::Match& match : results.matches)
        // Undecodable bytes of a text show as replacement characters.
        std::cout << LineOf(match).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return results.matches.empty() ? kNothingFound : kOk;
}

} // namespace
} // namespace cli
