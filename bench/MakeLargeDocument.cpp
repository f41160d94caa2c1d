// make_large_document RECORDS FILE: writes a document of that many records,
// shaped as in the benchmarks, for timing the command line and the start of
// the program on a large file.
#include "bench/LargeDocument.h"
#include "model/ScriptedDocument.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_large_document RECORDS FILE\n");
        return 2;
    }
    try {
        CScriptedDocument d;
        bench::FillLargeDocument(d.doc, std::stoi(argv[1]));
        d.doc.SaveFile(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
