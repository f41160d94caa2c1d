// vemora-render FILE --mode M --out OUT.png [options]: the page of a mode as
// a PNG, drawn by the same composition as the window (590 x 370 pixels at
// scale 1). Runs without a display. This is "vemora-cli render", kept in a
// program of its own so that vemora-cli never loads Qt; it speaks as
// vemora-cli, which runs it in its own place.
#include "calendar/DateRules.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/RenderUsage.h"
#include "cli/RulesOption.h"
#include "cli/SystemProcess.h"
#include "platform/FileIO.h"
#include "platform/qt/QPainterDC.h"
#include "page/NumberedPage.h"
#include "page/PageComposition.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace cli {
namespace {

struct IntOption {
    int low, high;
};
// The pages of the address book, the timetables and the fuel log.
constexpr IntOption kPages{page::kFirstPage, page::kLastPage};
// The options that take a number, with the values they accept.
const std::map<std::string, IntOption> kIntOptions = {
    {"--mode", {0, 3}}, {"--year", {1, 9999}}, {"--month", {1, 12}}, {"--day", {1, 31}},   {"--page", kPages},
    {"--row", {0, 11}}, {"--slot", {0, 21}},   {"--graph", {0, 3}},  {"--scale", {1, 16}},
};

struct Options {
    std::string file, out, now;
    std::map<std::string, int> numbers;
    bool unfocused = false;
};

struct Render final : DeclaredCommand {
    std::string file, out, now, rules;
    std::map<std::string, std::optional<std::string>> numberTexts; // as given, checked by Run
    bool unfocused = false;

    void Declare(CLI::App& app) override {
        app.add_option("FILE", file, "the document");
        app.add_option("--out", out, "the PNG file to write");
        for (const auto& [name, range] : kIntOptions)
            app.add_option(name, numberTexts[name], std::to_string(range.low) + " to " + std::to_string(range.high));
        app.add_option("--now", now, "the time taken as now, YYYY-MM-DDTHH:MM");
        app.add_flag("--unfocused", unfocused, "the page as it looks without the focus");
        DeclareRulesOption(app, rules);
    }
    int Run() override;
    std::optional<Options> Checked() const;
};
const Command kRender{"render", kRenderUsage, nullptr, Declared<Render>};

// The options, or nothing after telling what is wrong.
std::optional<Options> Render::Checked() const {
    Options o{file, out, now, {}, unfocused};
    for (const auto& [name, text] : numberTexts) {
        if (!text) continue;
        const IntOption range = kIntOptions.at(name);
        const std::optional<int> n = ParseNumber(*text, range.low, range.high);
        if (!n) {
            Error(name + " must be a number from " + std::to_string(range.low) + " to " + std::to_string(range.high) +
                  ": " + *text);
            return std::nullopt;
        }
        o.numbers[name] = *n;
    }
    if (o.file.empty() || o.out.empty() || !o.numbers.contains("--mode")) {
        Error("FILE, --mode and --out are required");
        return std::nullopt;
    }
    return o;
}

// "YYYY-MM-DDTHH:MM" as a date-time.
std::optional<CDateTime> ParseNow(const std::string& text) {
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    const auto y = ParseNumber(text.substr(0, 4)), mo = ParseNumber(text.substr(5, 2)),
               d = ParseNumber(text.substr(8, 2)), h = ParseNumber(text.substr(11, 2)),
               mi = ParseNumber(text.substr(14, 2));
    if (!y || !mo || !d || !h || !mi) return std::nullopt;
    CDateTime now;
    if (!now.SetDateTime(*y, *mo, *d, *h, *mi, 0)) return std::nullopt;
    return now;
}

// Sets the view state of the document from the options; false after telling
// what is wrong.
bool Apply(const Options& o, CVemoraDoc& doc) {
    const auto number = [&o](const char* name, int fallback) {
        const auto it = o.numbers.find(name);
        return it == o.numbers.end() ? fallback : it->second;
    };
    doc.view.mode = static_cast<Mode>(number("--mode", 0));
    doc.view.calYear = number("--year", doc.view.calYear);
    doc.view.calMonth = number("--month", doc.view.calMonth);
    doc.view.calDay = number("--day", doc.view.calDay);
    if (calendar::GetWeekday(doc.view.calYear, doc.view.calMonth, doc.view.calDay) < 0) {
        Error("no such day: " + std::to_string(doc.view.calYear) + "-" + std::to_string(doc.view.calMonth) + "-" +
              std::to_string(doc.view.calDay));
        return false;
    }
    const int page = number("--page", 1);
    if (int* shown = page::PageFor(doc.view.mode).PageNumber(doc)) *shown = page;
    doc.view.mailRow = number("--row", 0);
    doc.view.jikokuSlot = number("--slot", 1);
    doc.view.graphKind = number("--graph", doc.view.graphKind);
    doc.view.viewFocused = o.unfocused ? 0 : 1;
    if (!o.now.empty()) {
        const std::optional<CDateTime> now = ParseNow(o.now);
        if (!now) {
            Error("--now must be a date and time YYYY-MM-DDTHH:MM: " + o.now);
            return false;
        }
        doc.view.graphNow = *now;
    }
    return true;
}

// Qt needs a platform; without a display the offscreen one draws just as well.
void ChooseHeadlessPlatform() {
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && !std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool WritePng(const CVemoraDoc& doc, int scale, const std::string& out) {
    QImage image(page::kPageSize.cx * scale, page::kPageSize.cy * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    CQPainterDC dc(painter);
    page::DrawPage(dc, doc);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    try {
        // Written like a document, so a failed write leaves no half-written image.
        WriteFileAtomically(out, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    } catch (const CFileException& e) {
        Error(e.what());
        return false;
    }
    return true;
}

int Render::Run() {
    const std::optional<calendar::RuleSet> ruleSet = RulesNamed(rules);
    const std::optional<Options> options = ruleSet ? Checked() : std::nullopt;
    if (!options) return UsageError(kRender);
    Session session;
    if (!session.Load(options->file)) return kFileError;
    if (!Apply(*options, session.doc())) return kUsage;
    session.doc().settings.shukujitsu = static_cast<int>(*ruleSet);

    ChooseHeadlessPlatform();
    int argc = 1;
    char name[] = "vemora-cli";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    const auto scale = options->numbers.find("--scale");
    return WritePng(session.doc(), scale == options->numbers.end() ? 1 : scale->second, options->out) ? kOk
                                                                                                      : kFileError;
}

} // namespace
} // namespace cli

// The arguments are those of "vemora-cli render", after the word render.
int main(int argc, char** argv) { return cli::RunCommand(cli::kRender, cli::ProgramArguments(argc, argv)); }
