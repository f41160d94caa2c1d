// The document file: eight list blocks, six rest-day flags (Monday to
// Saturday), a spare int and the national-holiday flag. No header.
#include "model/VemoraDoc.h"

#include "platform/FileIO.h"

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

// A file as an archive reads it.
class CFileSource final : public CArchiveSource {
public:
    explicit CFileSource(CFileReader& file) : m_file(file) {}
    std::size_t Read(char* to, std::size_t room) override { return m_file.Read(to, room); }

private:
    CFileReader& m_file;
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
        // Bytes after the document may be another program's: they go back
        // into the file as they came.
        contents.trailer = ar.TakeRest();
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

void CVemoraDoc::LoadFile(const std::string& path) {
    try {
        // Read piece by piece, so the whole file is never held beside the
        // records made from it.
        CFileReader file(path);
        CFileSource source(file);
        CArchive ar(source);
        if (ar.AtEnd()) {
            // An empty file holds no records: it opens as an empty document.
            records.DeleteAllRecords();
            records.trailer.clear();
            undo.Clear();
            RefreshNenpiLists();
        } else {
            Serialize(ar);
        }
        m_diskFile = file.TakeStamp();
    } catch (const CArchiveException& e) {
        throw CDocumentFormatError("ファイル \"" + path + "\" は暦丸のファイルとして読み込めません: " + e.what());
    } catch (const std::bad_alloc&) {
        // The records are read aside, so the document is still whole.
        throw OutOfMemoryReading(path);
    }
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
