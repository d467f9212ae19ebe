#pragma once

#include <QString>
#include <QStringList>

// Unpacks a voice pack (a bzip2-compressed tar) into its model folder,
// streaming. Only regular files and folders are written; links, devices,
// absolute names and names that leave the folder are skipped and reported.
// An unpack stops as soon as it writes more than the limits, the disk's free
// space or `maxExpansion` times the compressed bytes read so far, counted
// from the start and within each `ratioWindowBytes` of output (a bomb, also
// one behind a head that does not compress), and a failed unpack removes
// what it wrote.
namespace VoicePackArchive {

// The compressed bytes a window is granted at least: one block of input,
// as the archive is read.
inline constexpr qint64 ratioFloorBytes = 64 * 1024;

struct Limits
{
    qint64 maxEntryBytes = qint64(2) << 30;
    qint64 maxTotalBytes = qint64(6) << 30;
    // A real voice pack stays far below this.
    qint64 maxExpansion = 1000;
    qint64 ratioWindowBytes = qint64(256) << 20;
    // Left free on the disk; -1: the disk is not looked at.
    qint64 keepFreeBytes = qint64(64) << 20;
};

struct Result
{
    bool success = false;
    QString error;        // only on failure
    QStringList skipped;  // "<name>: <reason>" for each entry left out
    int written = 0;      // files written
};

// Safe to run on a worker thread: touches nothing but the two paths.
// `protectedNames` (relative to `targetDir`) are never written, so an entry
// cannot replace the archive being read or the ready marker.
Result extractTarBz2(const QString &archivePath, const QString &targetDir, const QStringList &protectedNames = {},
                     const Limits &limits = {});

} // namespace VoicePackArchive
