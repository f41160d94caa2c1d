// vemora-cli dump [--old] FILE: the whole document as JSON on stdout.
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "cli/DocumentJson.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace cli {
namespace {

struct Dump final : DeclaredCommand {
    bool old = false;
    std::string file;
    void Declare(CLI::App& app) override {
        app.add_flag("--old", old, "FILE is a version-1.0 \".vmo\" file");
        app.add_option("FILE", file, "the document to show")->required();
    }
    int Run() override {
        Session session;
        if (!session.Load(file, old)) return kFileError;
        // The text is built whole before any of it is printed. With its default error handler dump
        // throws on a string that is not valid UTF-8, and RunCommand then reports it and returns
        // kFileError with stdout still empty.
        std::cout << DocumentToJson(session.doc().records).dump(2) << '\n';
        return kOk;
    }
};
const CommandRegistration registration({"dump", "dump [--old] FILE", nullptr, Declared<Dump>});

} // namespace
} // namespace cli
