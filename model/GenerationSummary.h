// What a generation of a document holds, as the restore lists it: its time
// and size, and how many titles, contacts, timetables and refuellings it has.
#pragma once

#include "backup/BackupStore.h"
#include "model/DocumentRecords.h"

#include <optional>
#include <string>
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

// Reads the generation at path (an empty file holds no records). Throws
// CFileException or CDocumentFormatError, naming the file.
CDocumentRecords ReadGenerationRecords(const std::string& path);

// The generations of the document at documentPath, newest first, each read
// for its counts. Throws CFileException when the folder cannot be read.
std::vector<CGenerationSummary> SummarizeGenerations(const backup::CBackupStore& store,
                                                     const std::string& documentPath);
