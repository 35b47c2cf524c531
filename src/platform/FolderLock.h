#pragma once

#include <string>
#include <utility>

// An advisory lock on a file, held from a successful Take until Release or the lock's end: while
// one holder has it, every other open of the file, in this process or another, is refused. The
// lock goes with the process, so a holder that crashed holds nothing.
class FolderLock
{
public:
    explicit FolderLock(std::string lockFilePath) : m_path(std::move(lockFilePath)) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the lock file when it is missing and takes the lock without waiting. False only
    // when another holder has it. A lock file that cannot be made (a folder that cannot be
    // written) holds nothing back: true, without holding, and the writing meets that failure.
    bool Take();
    void Release();
    bool Held() const { return m_descriptor >= 0; }

private:
    std::string m_path;
    int m_descriptor{-1};
};
