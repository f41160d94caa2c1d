// The import of version-1.0 ".vmo" files: the document stream without the two
// fuel lists. The whole file is read before anything in the document changes.
#pragma once

#include "model/VemoraDoc.h"

#include <functional>
#include <string>
#include <string_view>

// The contents of a version-1.0 file whose bytes are given (fuel lists empty).
// Throws CDocumentFormatError, naming path, when they are not such a file.
CDocumentRecords ReadOldFormatBytes(std::string_view bytes, const std::string& path);

// The contents of the ".vmo" file at path (fuel lists empty). Throws
// CFileException when it cannot be read, for want of memory too, and
// CDocumentFormatError when it is not a version-1.0 file; both name the file.
CDocumentRecords ReadOldFormatFile(const std::string& path);

// Replaces the records and stored rest-day values of doc by those of the file
// in one undo step and refreshes the fuel lists. The path stays; the document
// is modified, as what came from the file is not yet saved in it. On failure
// it throws as ReadOldFormatFile and the document is unchanged.
void ImportOldFormatFile(CVemoraDoc& doc, const std::string& path);

// The command. It replaces the open document just as Open does: the file
// question, then mayReplace (the save question of a modified document; none
// when empty), then the lock of Open, then the import. Failures are told
// through doc.prompt(). True when the records were replaced.
bool RunOldFormatImport(CVemoraDoc& doc, const std::function<bool()>& mayReplace = {});
