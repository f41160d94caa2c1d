// Reading a document file aside from the document: the records it holds and
// the stamp of the bytes read, for the document to take whole
// (CVemoraDoc::TakeFile). CDocumentReadAhead reads one on a thread of its own,
// so that a start can read the file named on its command line while the
// window is still being made.
#pragma once

#include "model/DocumentRecords.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"

#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

// A file whose contents are not a document (the archive's reason and the file).
class CDocumentFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document stream: all eight lists and the rest days, or the version-1.0
// stream without the two fuel lists, read into fresh records (a damaged file
// never leaves a half-loaded document). Throws CArchiveException on a
// malformed stream. The bytes after the stream are left in the archive.
CDocumentRecords ReadDocumentStream(CArchive& ar, bool withFuelLists);

struct CDocumentFile {
    // Nothing for an empty file, which holds no records and leaves the rest
    // days as they are.
    std::optional<CDocumentRecords> records;
    CFileStamp stamp;
};

// The reading of a file given up through its stop token.
class CReadStopped : public std::runtime_error {
public:
    CReadStopped() : std::runtime_error("stopped") {}
};

// The records of the file at path, the bytes after the document in its
// trailer. Throws CFileException or CDocumentFormatError naming the file
// (CFileException too when memory runs out), and CReadStopped once a stop is
// requested.
CDocumentFile ReadDocumentFile(const std::string& path, std::stop_token stop = {});

class CDocumentReadAhead {
public:
    // Starts reading path at once.
    explicit CDocumentReadAhead(std::string path);
    // A reading still under way is given up at its next block; waits for it.
    ~CDocumentReadAhead() = default;
    CDocumentReadAhead(const CDocumentReadAhead&) = delete;
    CDocumentReadAhead& operator=(const CDocumentReadAhead&) = delete;

    const std::string& path() const { return m_path; }
    // True once the reading is over, whatever its outcome: Take then waits
    // for nothing.
    bool IsRead() const { return m_read.load(std::memory_order_acquire); }
    // Waits for the reading and gives what it read, or throws what it threw.
    // Once only.
    CDocumentFile Take();

private:
    std::string m_path;
    // Written by the reader only, and read only once it has been joined, so
    // that what it made is handed over, and freed, on the taking thread.
    std::optional<CDocumentFile> m_file;
    std::exception_ptr m_failure;
    std::atomic<bool> m_read{false};
    std::jthread m_reader; // last: stopped and joined before the rest goes
};
