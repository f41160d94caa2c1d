#include "model/OldFormatImport.h"

#include "platform/FileIO.h"

CDocumentContents ReadOldFormatFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    const std::string what = "ファイル \"" + path + "\" は旧形式（v1.0）のファイルとして読み込めません: ";
    CArchive ar{std::string_view(bytes)};
    CDocumentContents contents;
    try {
        contents = ReadDocumentStream(ar, false);
    } catch (const CArchiveException& e) {
        throw CDocumentFormatError(what + e.what());
    }
    // A version-1.0 file ends with the holiday flag; more bytes mean another
    // kind of file, such as a current ".vmr" with its fuel lists.
    if (ar.Remaining() != 0)
        throw CDocumentFormatError(what + "最後に余分なデータがあります（現在の形式のファイルは「開く」で開いてください）");
    return contents;
}

void ImportOldFormatFile(CVemoraDoc& doc, const std::string& path) {
    doc.TakeContents(ReadOldFormatFile(path));
    doc.RefreshNenpiLists();
}

void RunOldFormatImport(CVemoraDoc& doc) {
    CPrompt& prompt = doc.prompt();
    const auto path = prompt.OpenFileName(
        {"旧ﾊﾞｰｼﾞｮﾝﾌｧｲﾙの読み込み", "暦丸v1.0ﾌｧｲﾙ(*.vmo)|*.vmo|全ﾌｧｲﾙ(*.*)|*.*||", "*.vmo"});
    if (!path) return;
    try {
        ImportOldFormatFile(doc, *path);
    } catch (const std::runtime_error& e) {
        prompt.MessageBox(e.what(), CPrompt::ok);
    }
}
