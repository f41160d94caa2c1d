// A scripted prompt that also keeps the file questions it was asked, so that
// tests can check the title, filter and initial name of a file dialog.
#pragma once

#include "platform/ScriptedPrompt.h"

#include <optional>
#include <string>
#include <vector>

class CFileQuestionPrompt : public CScriptedPrompt {
public:
    std::vector<FileQuestion> questions;

    std::optional<std::string> SaveFileName(const FileQuestion& q) override {
        questions.push_back(q);
        return CScriptedPrompt::SaveFileName(q);
    }
    std::optional<std::string> OpenFileName(const FileQuestion& q) override {
        questions.push_back(q);
        return CScriptedPrompt::OpenFileName(q);
    }
};
