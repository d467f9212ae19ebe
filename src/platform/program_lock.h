#pragma once

#include <QString>

// Keeps a second program off the same data folder: an exclusive lock on a
// file in it, held for the life of the process. The kernel releases it when
// the process ends, a crash included, so no stale lock is left behind.
class ProgramLock
{
public:
    explicit ProgramLock(QString path);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // False when another process holds it, or the file cannot be made.
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Whether the last `tryLock` failed because another process holds it;
    // else why it failed.
    bool heldElsewhere() const { return m_heldElsewhere; }
    QString error() const { return m_error; }

    // The lock of the program's data folder.
    static QString dataFolderLock();

private:
    QString m_path;
    QString m_error;
    bool m_heldElsewhere = false;
    int m_fd = -1;
};
