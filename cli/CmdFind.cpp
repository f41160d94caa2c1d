// vemora-cli find FILE.vmr QUERY...: every text of the document that holds
// all the words of the query, one JSON object a line, in the order the find
// window lists them. Exits with 1 when nothing is found.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "search/Find.h"
#include "search/Fold.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace cli {
namespace {

struct Find final : DeclaredCommand {
    std::string file;
    std::vector<std::string> words; // joined by spaces into one query
    void Declare(CLI::App& app) override {
        app.add_option("FILE", file, "the document")->required();
        app.add_option("QUERY", words, "the words that a text must all hold")->required();
    }
    int Run() override;
};
const CommandRegistration registration({"find", "find FILE.vmr QUERY...", nullptr, Declared<Find>});

// The exit code of a search that found nothing, as grep has it.
constexpr int kNothingFound = 1;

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

int Find::Run() {
    std::string query;
    for (const std::string& word : words) query += (query.empty() ? "" : " ") + word;
    const auto queryWords = search::FoldQuery(query);
    if (queryWords.empty()) {
        Error("検索する語がありません");
        return kUsage;
    }
    Session session;
    if (!session.Load(file)) return kFileError;
    const search::Results results = search::CFinder(session.doc().records).Find(queryWords);
    for (const search::Match& match : results.matches)
        // Undecodable bytes of a text show as replacement characters.
        std::cout << LineOf(match).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return results.matches.empty() ? kNothingFound : kOk;
}

} // namespace
} // namespace cli
