/*
 * Answers prompts from queues filled beforehand. Each question is first logged in asked, then
 * takes the front answer of its queue; the save and open dialogs share one queue, so their answers
 * must be queued in the order the dialogs will appear.
 */
#include "platform/ScriptedPrompt.h"

CPrompt::Answer CScriptedPrompt::MessageBox(const std::string& text, Buttons) {
    asked.push_back("message:" + text);
    if (messageAnswers.empty()) return answerOk;
    const Answer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

// Takes one answer from the login or lock queue. userName changes only on acceptance, and the
// stored password plays no part in the outcome.
bool CScriptedPrompt::Credential(std::deque<Credentials>& answers, CString& userName) {
    if (answers.empty()) return false;
    const Credentials c = answers.front();
    answers.pop_front();
    if (c.accept) userName = c.userName;
    return c.accept;
}

bool CScriptedPrompt::Login(CString& userName, const CString&) {
    asked.push_back("login:" + userName.ToUtf8());
    return Credential(loginAnswers, userName);
}

bool CScriptedPrompt::Lock(CString& userName, const CString&) {
    asked.push_back("lock:" + userName.ToUtf8());
    return Credential(lockAnswers, userName);
}

void CScriptedPrompt::Welcome(CString& userName, CString& password) {
    asked.push_back("welcome:" + userName.ToUtf8());
    // With nothing queued, both arguments keep the values the caller passed in.
    if (welcomeAnswers.empty()) return;
    userName = welcomeAnswers.front().first;
    password = welcomeAnswers.front().second;
    welcomeAnswers.pop_front();
}

// An empty queue and a queued nullopt both read as a cancelled dialog, but only the latter uses up
// an answer.
std::optional<std::string> CScriptedPrompt::NextFile() {
    if (fileAnswers.empty()) return std::nullopt;
    auto f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

std::optional<std::string> CScriptedPrompt::SaveFileName(const FileQuestion& question) {
    asked.push_back("save:" + question.title);
    return NextFile();
}

std::optional<std::string> CScriptedPrompt::OpenFileName(const FileQuestion& question) {
    asked.push_back("open:" + question.title);
    return NextFile();
}
