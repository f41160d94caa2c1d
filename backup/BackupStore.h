// CBackupStore: the generations of every saved document, under one root
// folder, in a folder per document path. A folder's name is made of the
// document's file name, so that a person can find it, and a hash of its
// absolute path, so that two documents of the same name never share one.
// Folders are the user's alone (0700), generations too (0600).
#pragma once

#include "backup/Generation.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace backup {

class CBackupStore {
public:
    // root: the folder all the documents' folders are in (UTF-8).
    explicit CBackupStore(std::string root);

    const std::string& root() const { return m_root; }
    // The folder of the generations of the document at documentPath.
    std::string FolderOf(const std::string& documentPath) const;

    // The generations of the document, newest first; none when it has no
    // folder yet. Throws CFileException when the folder cannot be read.
    std::vector<CGeneration> Generations(const std::string& documentPath) const;
    // Keeps bytes as the document's newest generation, kept at now; the
    // folders are made as needed. Throws CFileException, naming the folder or
    // file that could not be made.
    CGeneration Keep(const std::string& documentPath, std::string_view bytes, Seconds now) const;
    // Removes the generations the retention rule no longer keeps at now
    // (utcOffset: the user's clock). One that cannot be removed goes at a
    // later call; nothing is thrown.
    void Prune(const std::string& documentPath, Seconds now, std::chrono::seconds utcOffset) const noexcept;

private:
    std::string m_root;
};

// The root the program keeps its generations under: "kirobun/暦丸/backups"
// in the user's data folder. Empty when the system names no such folder.
std::string DefaultBackupRoot();

// How far the user's clock was ahead of UTC at time.
std::chrono::seconds LocalUtcOffset(Seconds time);

} // namespace backup
