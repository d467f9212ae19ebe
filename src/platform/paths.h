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
};
