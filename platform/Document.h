// CDocument: the document base of the document/view glue. It keeps the path
// name; whether the document was changed and what it tells its views are the
// document's own (see model/VemoraDoc.h).
#pragma once

#include <string>
#include <utility>

class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }

protected:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

private:
    std::string m_pathName; // UTF-8 path of the file, empty for a new document
};
