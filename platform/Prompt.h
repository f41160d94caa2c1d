// CPrompt: how the document asks the user something. The desktop program
// answers with dialogs; tests and the command line answer from a script.
#pragma once

#include "platform/CString.h"

#include <optional>
#include <string>

class CPrompt {
public:
    enum Buttons { ok, okCancel };
    enum Answer { answerOk, answerCancel };

    // A file dialog: its title, filter ("name|pattern|name|pattern||") and
    // initial file name, as UTF-8 texts of the system.
    struct FileQuestion {
        std::string title;
        std::string filter;
        std::string initialName;
    };

    virtual ~CPrompt() = default;

    // text: a UTF-8 text of the system (it may name a file).
    virtual Answer MessageBox(const std::string& text, Buttons buttons) = 0;
    // Login and lock: userName comes in filled and holds the typed name on OK;
    // the dialog itself checks the typed password against storedPassword.
    virtual bool Login(CString& userName, const CString& storedPassword) = 0;
    virtual bool Lock(CString& userName, const CString& storedPassword) = 0;
    // The first-run welcome: can only end with OK; the typed name and password.
    virtual void Welcome(CString& userName, CString& password) = 0;
    // A file path (UTF-8) or nothing when the user cancels.
    virtual std::optional<std::string> SaveFileName(const FileQuestion& question) = 0;
    virtual std::optional<std::string> OpenFileName(const FileQuestion& question) = 0;
};
