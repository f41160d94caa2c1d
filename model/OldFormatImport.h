// The import of version-1.0 ".vmo" files: the document stream without the two
// fuel lists. The whole file is read before anything in the document changes.
#pragma once

#include "model/VemoraDoc.h"

#include <string>

// The contents of the ".vmo" file at path (fuel lists empty). Throws
// CFileException when it cannot be read and CDocumentFormatError when it is
// not a version-1.0 file; both name the file.
CDocumentContents ReadOldFormatFile(const std::string& path);

// Replaces the records and stored rest-day values of doc by those of the file
// and refreshes the fuel lists. Path and modified flag stay as they are. On
// failure it throws as ReadOldFormatFile and the document is unchanged.
void ImportOldFormatFile(CVemoraDoc& doc, const std::string& path);

// The command: the file question, then the import; failures are told
// through doc.prompt().
void RunOldFormatImport(CVemoraDoc& doc);
