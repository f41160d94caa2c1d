// CDocument: the document base of the document/view glue. It keeps the
// modified flag, the path name and the ordered list of views, and delivers a
// message with an int to every view synchronously, in view order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class CView {
public:
    virtual ~CView() = default;
    // A message of the document with its int; views ignore what they do not handle.
    virtual void OnDocumentMessage(unsigned message, int value) = 0;
};

class CDocument {
public:
    virtual ~CDocument() = default;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }

    // Views are not owned; a view removes itself before it is destroyed.
    void AddView(CView& view) { m_views.push_back(&view); }
    void RemoveView(CView& view) { std::erase(m_views, &view); }
    const std::vector<CView*>& views() const { return m_views; }

    void SendToViews(unsigned message, int value) const {
        for (CView* view : std::vector<CView*>(m_views)) view->OnDocumentMessage(message, value);
    }

protected:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

private:
    bool m_modified = false;
    std::string m_pathName; // UTF-8 path of the file, empty for a new document
    std::vector<CView*> m_views;
};
