// The document file: eight list blocks, six rest-day flags (Monday to
// Saturday), a spare int and the national-holiday flag. No header.
#include "model/VemoraDoc.h"

#include "platform/FileIO.h"

#include <exception>
#include <stdexcept>
#include <new>
#include <utility>

namespace {

template <class T>
void StoreList(CArchive& ar, CObList<T>& list) {
    ar << static_cast<int32_t>(list.GetCount());
    for (T& record : list) ar.WriteObject(record);
}

template <class T>
void LoadList(CArchive& ar, CObList<T>& list) {
    int32_t count;
    ar >> count;
    // Each object takes at least its two-byte tag, so a count larger than the
    // remaining bytes fails at the end of the stream without reserving anything.
    // A record that fails half-read stays in the list, which is then discarded
    // with the rest of what was read.
    for (int32_t i = 0; i < count; ++i) ar.ReadObjectInto(list.AddNew());
}

// A file as an archive reads it, block by block until a stop is requested.
class CFileSource final : public CArchiveSource {
public:
    CFileSource(CFileReader& file, std::stop_token stop) : m_file(file), m_stop(std::move(stop)) {}
    std::size_t Read(char* to, std::size_t room) override {
        if (m_stop.stop_requested()) throw CReadStopped();
        return m_file.Read(to, room);
    }

private:
    CFileReader& m_file;
    std::stop_token m_stop;
};

} // namespace

CDocumentRecords ReadDocumentStream(CArchive& ar, bool withFuelLists) {
    CDocumentRecords c;
    LoadList(ar, c.dayTitleList);
    LoadList(ar, c.dayMemoList);
    LoadList(ar, c.mailEntryList);
    LoadList(ar, c.mailMemoList);
    LoadList(ar, c.jikokuList);
    LoadList(ar, c.jikokuMemoList);
    if (withFuelLists) {
        LoadList(ar, c.nenpiList);
        LoadList(ar, c.nenpiMemoList);
    }
    for (int day = 1; day <= 6; ++day) ar >> c.restDays[day];
    ar >> c.restDaysSpare >> c.holidayRest;
    return c;
}

void CVemoraDoc::TakeContents(CDocumentRecords&& fresh) {
    fresh.restDays[0] = records.restDays[0];
    records.SwapContents(fresh);
    // The steps name records by their places in the lists they were made on.
    undo.Clear();
}

void CVemoraDoc::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        CDocumentRecords contents = ReadDocumentStream(ar, true);
        contents.trailer = ar.TakeRest(); // another program's bytes, kept as they came
        TakeContents(std::move(contents));
        RefreshNenpiLists();
        return;
    }
    StoreList(ar, records.dayTitleList);
    StoreList(ar, records.dayMemoList);
    StoreList(ar, records.mailEntryList);
    StoreList(ar, records.mailMemoList);
    StoreList(ar, records.jikokuList);
    StoreList(ar, records.jikokuMemoList);
    StoreList(ar, records.nenpiList);
    StoreList(ar, records.nenpiMemoList);
    for (int day = 1; day <= 6; ++day) ar << records.restDays[day];
    ar << records.restDaysSpare << records.holidayRest;
    ar.WriteBytes(records.trailer);
}

std::string CVemoraDoc::FileImage() {
    std::string bytes;
    CArchive ar(bytes);
    Serialize(ar);
    return bytes;
}

namespace {

// Sums what passes through it as a file's stamp would, keeping nothing.
class CStampSink final : public CByteSink {
public:
    void Write(std::string_view bytes) override {
        m_checksum.Add(bytes);
        m_size += bytes.size();
    }
    CFileStamp Stamp(const std::string& path) const { return {path, m_size, m_checksum.Value()}; }

private:
    CFileChecksum m_checksum;
    std::uintmax_t m_size = 0;
};

} // namespace

CFileStamp CVemoraDoc::ImageStamp(const std::string& path) {
    CStampSink sink;
    CArchive ar(sink);
    Serialize(ar);
    ar.Flush();
    return sink.Stamp(path);
}

void CVemoraDoc::ReadFileImage(std::string_view bytes) {
    CArchive ar(bytes);
    Serialize(ar);
}

CDocumentFile ReadDocumentFile(const std::string& path, std::stop_token stop) {
    try {
        // Read piece by piece, so the whole file is never held beside the
        // records made from it.
        CFileReader file(path);
        CFileSource source(file, std::move(stop));
        CArchive ar(source);
        CDocumentFile read;
        if (!ar.AtEnd()) {
            read.records = ReadDocumentStream(ar, true);
            // Bytes after the document may be another program's: they go
            // back into the file as they came.
            read.records->trailer = ar.TakeRest();
        }
        read.stamp = file.TakeStamp();
        return read;
    } catch (const CArchiveException& e) {
        throw CDocumentFormatError("ファイル \"" + path + "\" は暦丸のファイルとして読み込めません: " + e.what());
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

void CVemoraDoc::TakeFile(CDocumentFile&& file) {
    if (file.records) {
        TakeContents(std::move(*file.records));
    } else {
        // An empty file opens as an empty document.
        records.DeleteAllRecords();
        records.trailer.clear();
        undo.Clear();
    }
    m_diskFile = std::move(file.stamp);
    RefreshNenpiLists();
}

// The records are read aside, so a failure leaves the document whole.
void CVemoraDoc::LoadFile(const std::string& path) { TakeFile(ReadDocumentFile(path)); }

CDocumentReadAhead::CDocumentReadAhead(std::string path) : m_path(std::move(path)) {
    m_reader = std::jthread([this](std::stop_token stop) {
        try {
            m_file = ReadDocumentFile(m_path, std::move(stop));
        } catch (...) {
            m_failure = std::current_exception();
        }
        m_read.store(true, std::memory_order_release);
    });
}

CDocumentFile CDocumentReadAhead::Take() {
    if (m_reader.joinable()) m_reader.join();
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    if (!m_file) throw std::logic_error("the file read ahead was taken before");
    CDocumentFile file = std::move(*m_file);
    m_file.reset();
    return file;
}

void CVemoraDoc::SaveFile(const std::string& path) {
    try {
        // Written as it is encoded: the file is never held whole beside the records.
        m_diskFile = WriteFileAtomically(path, [this](CByteSink& sink) {
            CArchive ar(sink);
            Serialize(ar);
            ar.Flush();
        });
    } catch (const std::bad_alloc&) {
        throw OutOfMemorySaving(path);
    }
}
