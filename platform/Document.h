// CDocument: the document base of the document/view glue. It keeps the
// modified flag and the path name; what the document tells its views is the
// document's own (see model/DocumentObserver.h).
#pragma once

#include <string>
#include <utility>

class CDocument {
public:
    virtual ~CDocument() = default;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }

protected:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

private:
    bool m_modified = false;
    std::string m_pathName; // UTF-8 path of the file, empty for a new document
};
