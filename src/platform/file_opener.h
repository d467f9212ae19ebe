#pragma once

#include <QString>

#include <functional>

// Opening a file with the desktop's default application for its type, and
// the types the desktop's shared type database gives a file by its name and
// by its content. The launcher is swappable, so tests start nothing.
namespace FileOpener {

enum class Kind { Done, NoApplication, Error, Other };

struct Outcome
{
    Kind kind = Kind::Other;
    QString message;
};

// Launches the default application of `contentType` on `path`.
using Launcher = std::function<Outcome(const QString &path, const QString &contentType)>;

// The default application of `contentType` opens `path`: NoApplication when
// the desktop has none, Error with its message when the launch fails.
Outcome open(const QString &path, const QString &contentType);
// Installs `launcher`; an empty one restores the desktop's.
void setLauncher(Launcher launcher);

// The type that the file's first bytes alone show; empty when it cannot be read.
QString typeOfContent(const QString &path);
// The type that a file name alone says ("application/octet-stream" for an unknown one).
QString typeOfName(const QString &fileName);
// Whether `type` is `parent` or a kind of it (a document type is a kind of zip).
bool isA(const QString &type, const QString &parent);
// Whether a file of `type` may be a program or a script.
bool canBeExecutable(const QString &type);

} // namespace FileOpener
