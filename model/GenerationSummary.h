// What a generation of a document holds, as the restore lists it: its time
// and size, and how many titles, contacts, timetables and refuellings it has.
#pragma once

#include "backup/BackupStore.h"
#include "model/DocumentRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CRecordCounts {
    int titles = 0;
    int contacts = 0;
    int timetables = 0;
    int refuellings = 0;
    friend bool operator==(const CRecordCounts&, const CRecordCounts&) = default;
};

CRecordCounts CountRecords(const CDocumentRecords& records);

struct CGenerationSummary {
    backup::CGeneration generation;
    std::optional<CRecordCounts> counts; // nothing when it cannot be read as a document
    std::string problem;                 // then why, naming the file
};

// The records of a document file's bytes, read from path (an empty file
// holds none). Throws CDocumentFormatError, naming path, for bytes that are
// no document.
CDocumentRecords ReadDocumentBytes(std::string_view bytes, const std::string& path);
// Reads the generation at path. Throws CFileException or
// CDocumentFormatError, naming the file.
CDocumentRecords ReadGenerationRecords(const std::string& path);

// The generations of the document at documentPath, newest first, each read
// for its counts. Throws CFileException when the folder cannot be read.
std::vector<CGenerationSummary> SummarizeGenerations(const backup::CBackupStore& store,
                                                     const std::string& documentPath);
