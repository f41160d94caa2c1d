// CScriptedPrompt: a CPrompt that answers from queued answers and records every
// question, for tests and the command line. An unscripted question is answered
// with OK/accept for message boxes and welcome, and Cancel for everything else.
#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <string>
#include <vector>

class CScriptedPrompt : public CPrompt {
public:
    struct Credentials {
        bool accept = true;
        CString userName; // the name typed, when accepted
    };

    std::deque<Answer> messageAnswers;
    std::deque<Credentials> loginAnswers;
    std::deque<Credentials> lockAnswers;
    std::deque<std::pair<CString, CString>> welcomeAnswers; // name, password
    std::deque<std::optional<std::string>> fileAnswers;

    // What was asked, in order: "message:", "login:", "lock:", "welcome:",
    // "save:", "open:" followed by the text or preset name in UTF-8.
    std::vector<std::string> asked;

    Answer MessageBox(const std::string& text, Buttons buttons) override;
    bool Login(CString& userName, const CString& storedPassword) override;
    bool Lock(CString& userName, const CString& storedPassword) override;
    void Welcome(CString& userName, CString& password) override;
    std::optional<std::string> SaveFileName(const FileQuestion& question) override;
    std::optional<std::string> OpenFileName(const FileQuestion& question) override;

private:
    bool Credential(std::deque<Credentials>& answers, CString& userName);
    std::optional<std::string> NextFile();
};
