// vemora-cli convert [--old] IN OUT: loads IN and saves it as a current ".vmr".
#include "cli/CliSession.h"
#include "cli/Command.h"

#include <CLI/CLI.hpp>

namespace cli {
namespace {

struct Convert final : DeclaredCommand {
    bool old = false;
    std::string in, out;
    void Declare(CLI::App& app) override {
        app.add_flag("--old", old, "IN is a version-1.0 \".vmo\" file");
        app.add_option("IN", in, "the document to read")->required();
        app.add_option("OUT", out, "the \".vmr\" file to write")->required();
    }
    int Run() override {
        Session session;
        if (!session.Load(in, old)) return kFileError;
        return session.Save(out) ? kOk : kFileError;
    }
};
const CommandRegistration registration({"convert", "convert [--old] IN OUT", nullptr, Declared<Convert>});

} // namespace
} // namespace cli
