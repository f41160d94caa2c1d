/*
 * Parses document bytes into records and reduces them to counts for listing backups.
 * SummarizeGenerations passes a generation's path through ReadGenerationRecords to CountRecords
 * and keeps the counts, not the records. ReadDocumentBytes adds the path to archive errors, so the
 * message can stand alone.
 */
#include "model/GenerationSummary.h"

#include "model/VemoraDoc.h"
#include "platform/FileIO.h"

#include <new>

CRecordCounts CountRecords(const CDocumentRecords& records) {
    CRecordCounts counts{records.dayTitleList.GetCount(), records.mailEntryList.GetCount(),
                         records.jikokuList.GetCount(), 0};
    // UsedEntries clamps the stored count to 0..300: a car storing 320 adds 300, one storing -1
    // adds 0.
    for (const CNenpi& car : records.nenpiList) counts.refuellings += car.UsedEntries();
    return counts;
}

CDocumentRecords ReadGenerationRecords(const std::string& path) { return ReadDocumentBytes(ReadWholeFile(path), path); }

CDocumentRecords ReadDocumentBytes(std::string_view bytes, const std::string& path) {
    try {
        CArchive ar{bytes};
        // Zero bytes give default records without parsing.
        return ar.AtEnd() ? CDocumentRecords() : ReadDocumentStream(ar, true);
    } catch (const CArchiveException& e) {
        throw CDocumentFormatError("ファイル \"" + path + "\" は暦丸のファイルとして読み込めません: " + e.what());
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

std::vector<CGenerationSummary> SummarizeGenerations(const backup::CBackupStore& store,
                                                     const std::string& documentPath) {
    std::vector<CGenerationSummary> summaries;
    for (backup::CGeneration& generation : store.Generations(documentPath)) {
        CGenerationSummary summary{std::move(generation), std::nullopt, {}};
        try {
            // The path comes from summary because generation has been moved from. A runtime_error
            // here costs only this generation's counts; the loop goes on.
            summary.counts = CountRecords(ReadGenerationRecords(summary.generation.path));
        } catch (const std::runtime_error& e) {
            summary.problem = e.what();
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}
