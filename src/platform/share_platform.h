#pragma once

#include "framework/result.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// What sharing needs of the desktop: the clipboard and the desktop's default
// applications. The backend is swappable, so tests never touch the real
// clipboard or launch anything.
class SharePlatform
{
public:
    struct Backend
    {
        std::function<void(const QString &)> copyText;
        std::function<void(const QImage &)> copyImage;
        std::function<void(const QList<QUrl> &)> copyFiles;
        // Opens an address with the desktop's handler for its scheme; false when none took it.
        std::function<bool(const QUrl &)> openUrl;
    };

    // The desktop's clipboard and handlers.
    static Backend system();
    // Installs `backend` (an empty one restores the desktop's).
    static void setBackend(Backend backend);

    static Status copyText(const QString &text);
    // A picture goes to the clipboard as a picture, any other file as a file reference.
    static Status copyFiles(const QStringList &paths);
    static Status openFiles(const QStringList &paths);
    // Opens the folders that hold the files, each once.
    static Status showInFolder(const QStringList &paths);
    // Copies the files into `folder`; a name that is taken there gets a
    // number, so no file of the user's is overwritten.
    static Status saveTo(const QStringList &paths, const QString &folder);
    static Status openUrl(const QUrl &url);

    // A file whose content is a picture Qt can read.
    static bool isImageFile(const QString &path);
    // Empty when every path names a readable file, else the reason.
    static QString checkFiles(const QStringList &paths);
    // `fileName` inside `folder`, numbered ("a (2).jpg") when that name is taken.
    static QString freeName(const QString &folder, const QString &fileName);

private:
    static Backend &current();
};
