#pragma once

#include <QString>

// Every stored path comes from here.
class Paths
{
public:
    // The documents directory: speech caches, voice packs, book resources.
    static QString dataDirectory();
    // The application directory of FileUtils: logs and compressed copies.
    // It is the program's own cache folder, so clearing it loses no settings.
    static QString appDirectory();
    // The key-value store's database file (outside the application directory).
    static QString preferencesFile();
    // The keyring's fallback file, readable by the user only.
    static QString credentialsFile();
    static QString tempDirectory();
    // The local socket on which the running program takes links of later starts.
    static QString deepLinkSocket();

    // Creates `path` when missing; false when it cannot be made.
    static bool ensureDirectory(const QString &path);

    // What the program makes from here on is its user's alone (folders 0700,
    // files 0600), whatever umask it was started with: another local user
    // must not plant clips it plays or voice models its helper loads. First
    // thing at start-up, before anything is written.
    static void keepPrivate();
    // A folder whose files the program uses as its own, made when missing.
    // One left open to others by an earlier run is closed (0700, its entries
    // lose group and other rights, those of another user are removed). One
    // that is not the user's, or cannot be closed, is not used: false, with a
    // log line.
    static bool ownFolder(const QString &path);
};
