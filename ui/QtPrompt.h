// CQtPrompt: the desktop program's answers to the document's questions, with
// message boxes, the login, lock and welcome dialogs and the file dialogs.
#pragma once

#include "platform/Prompt.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CQtPrompt : public CPrompt {
public:
    explicit CQtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}

    // The window the dialogs are centred on and modal to (none before the
    // main window exists).
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer MessageBox(const std::string& text, Buttons buttons) override;
    bool Login(CString& userName, const CString& storedPassword) override;
    bool Lock(CString& userName, const CString& storedPassword) override;
    void Welcome(CString& userName, CString& password) override;
    std::optional<std::string> SaveFileName(const FileQuestion& question) override;
    std::optional<std::string> OpenFileName(const FileQuestion& question) override;

private:
    QPointer<QWidget> m_parent;
};

namespace ui {

// Qt's filter list for a filter "name|pattern|name|pattern||" (patterns
// separated by ';'): "name (pattern ...)" entries separated by ";;". A name
// that already ends with its patterns in brackets gets no second pair, and
// "*.*" becomes "*", which matches files without an extension too.
QString QtFileFilter(const std::string& filter);

// The extension a saved file gets when the user types none: the first
// pattern's, when that pattern is "*.ext".
QString DefaultSuffix(const std::string& filter);

} // namespace ui
