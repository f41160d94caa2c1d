/*
 * Replaces the open document's records with those of a version-1.0 file, as one undo step.
 * RunOldFormatImport gets the path and the consent, then ImportOldFormatFile reads and checks the
 * whole file before it touches the document. A file that fails to parse therefore leaves the
 * records as they were.
 */
#include "model/OldFormatImport.h"

#include "platform/FileIO.h"

#include <new>
#include <utility>

CDocumentRecords ReadOldFormatBytes(std::string_view bytes, const std::string& path) {
    const std::string what = "ファイル \"" + path + "\" は旧形式（v1.0）のファイルとして読み込めません: ";
    CArchive ar{bytes};
    CDocumentRecords contents;
    try {
        contents = ReadDocumentStream(ar, false);
    } catch (const CArchiveException& e) {
        throw CDocumentFormatError(what + e.what());
    }
    // A version-1.0 file ends with the holiday flag; more bytes mean another
    // kind of file, such as a current ".vmr" with its fuel lists.
    if (ar.Remaining() != 0)
        throw CDocumentFormatError(what +
                                   "最後に余分なデータがあります（現在の形式のファイルは「開く」で開いてください）");
    return contents;
}

CDocumentRecords ReadOldFormatFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    try {
        return ReadOldFormatBytes(bytes, path);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryReading(path);
    }
}

void ImportOldFormatFile(CVemoraDoc& doc, const std::string& path) {
    CDocumentRecords fresh = ReadOldFormatFile(path);
    // Sunday's rest-day flag is not part of any file.
    fresh.restDays[0] = doc.records.restDays[0];
    {
        // The braces end the step before the fuel lists are refreshed, so it spans the replacement
        // alone.
        CUndoStack::Step step(doc.undo, "旧形式ﾌｧｲﾙの読み込み", doc.view);
        doc.records.ReplaceAll(std::move(fresh));
    }
    doc.RefreshNenpiLists();
}

bool RunOldFormatImport(CVemoraDoc& doc, const std::function<bool()>& mayReplace) {
    CPrompt& prompt = doc.prompt();
    const auto path =
        prompt.OpenFileName({"旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み", "暦丸v1.0ﾌｧｲﾙ(*.vmo)|*.vmo|全ﾌｧｲﾙ(*.*)|*.*||", "*.vmo"});
    if (!path) return false;
    // Asked only once a file is chosen. An empty mayReplace counts as consent, and a refusal skips
    // PassOpenLock.
    if ((mayReplace && !mayReplace()) || !doc.PassOpenLock()) return false;
    try {
        ImportOldFormatFile(doc, *path);
    } catch (const std::runtime_error& e) {
        // A failed import returns false just as a cancelled one does; only the message tells them
        // apart.
        prompt.MessageBox(e.what(), CPrompt::ok);
        return false;
    }
    return true;
}
