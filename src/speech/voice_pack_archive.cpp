/*
 * Unpacks a bzip2 tar entry by entry with libarchive. extractTarBz2 makes the root folder and
 * passes extract a Made record, which collects the files and folders created on the way; if
 * extract fails, that record deletes them. An entry with an unsuitable path or type is only
 * skipped and noted, while a crossed limit or an I/O error ends the whole unpack.
 */
#include "voice_pack_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace VoicePackArchive {

namespace {
constexpr size_t readBlock = size_t(VoicePackArchive::ratioFloorBytes);

// Frees the reader on whichever of extract's returns is taken.
struct ArchiveCloser
{
    void operator()(archive *a) const { archive_read_free(a); }
};

QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("未知错误");
}

// The entry's target inside `root`, or an empty string when it would leave it.
QString targetOf(const QString &root, const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QChar(0)))
        return {};
    // cleanPath resolves ".." in the text alone: under /m, "a/../b" becomes /m/b and stays, "../x"
    // becomes /x and is rejected below.
    const QString target = QDir::cleanPath(root + u'/' + name);
    if (target == root)
        return target;
    // The added slash keeps a sibling out: /models2/x starts with /models but not with /models/.
    return target.startsWith(root + u'/') ? target : QString();
}

// No folder on the way to `target` may be a link (left behind by anything but us).
bool pathHasLink(const QString &root, const QString &target)
{
    // Climbs from the target itself up to, but not including, root. Comparing lengths is enough
    // because targetOf only returns root or a path below it.
    QString at = target;
    while (at.size() > root.size()) {
        if (QFileInfo(at).isSymLink())
            return true;
        at = QFileInfo(at).path();
    }
    return false;
}

// What one unpack made, so a failed one can take it back.
struct Made
{
    QStringList files;
    QStringList folders; // outermost first

    bool makeFolder(const QString &path)
    {
        // A folder that already exists is not recorded, so takeBack leaves it alone.
        if (QFileInfo(path).isDir())
            return true;
        const QString parent = QFileInfo(path).path();
        if (parent != path && !makeFolder(parent))
            return false;
        if (!QDir().mkdir(path))
            return false;
        // Recorded after its parents, which gives the order takeBack relies on.
        folders.append(path);
        return true;
    }
    void takeBack() const
    {
        // Files go first, as rmdir only removes empty folders.
        for (const QString &file : files)
            QFile::remove(file);
        // Innermost first; a folder that holds anything else stays.
        for (auto it = folders.crbegin(); it != folders.crend(); ++it)
            QDir().rmdir(*it);
    }
};

Result extract(const QString &archivePath, const QString &root, const QStringList &protectedNames,
               const Limits &limits, Made &made)
{
    Result result;
    QStringList protectedTargets;
    // Cleaned the same way as in targetOf, so "./x" in the archive still matches a protected "x".
    for (const QString &name : protectedNames)
        protectedTargets.append(QDir::cleanPath(root + u'/' + name));

    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_filter_bzip2(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), readBlock)
        != ARCHIVE_OK) {
        result.error = archiveError(reader.get());
        return result;
    }

    // The written total may not pass what the disk has free when it starts.
    qint64 maxTotal = limits.maxTotalBytes;
    // With 100 MiB free and 64 MiB kept, 36 MiB may be written, whatever the larger configured
    // total. Less free than kept gives 0, so the first byte of data stops the unpack.
    if (limits.keepFreeBytes >= 0) {
        const QStorageInfo disk(root);
        if (disk.isValid() && disk.bytesAvailable() >= 0)
            maxTotal = std::min(maxTotal, std::max<qint64>(0, disk.bytesAvailable() - limits.keepFreeBytes));
    }
    qint64 total = 0;
    struct Window
    {
        qint64 total = 0;
        qint64 compressed = 0;
    } window;
    int entries = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // libarchive's codes fall as they get worse, so a mere warning still lets the entry
        // through.
        if (status < ARCHIVE_WARN) {
            result.error = archiveError(reader.get());
            return result;
        }
        // Counted before the checks: an archive whose entries are all skipped succeeds with
        // nothing written, and only one without entries counts as empty.
        ++entries;
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = archive_entry_pathname(entry);
        // The UTF-8 form is null when the name cannot be converted; with neither form the name is
        // empty, which targetOf rejects.
        const QString name = QString::fromUtf8(utf8 ? utf8 : (raw ? raw : ""));
        const auto skip = [&](const QString &reason) { result.skipped.append(name + u": " + reason); };

        const QString target = targetOf(root, name);
        const mode_t type = archive_entry_filetype(entry);
        if (target.isEmpty()) {
            skip(QStringLiteral("路径越出模型目录"));
            continue;
        }
        // Tested before the type, since a hard link in a tar can be reported as a regular file.
        if (archive_entry_hardlink(entry)) {
            skip(QStringLiteral("硬链接"));
            continue;
        }
        if (type != AE_IFREG && type != AE_IFDIR) {
            skip(type == AE_IFLNK ? QStringLiteral("符号链接") : QStringLiteral("非普通文件"));
            continue;
        }
        if (protectedTargets.contains(target) || pathHasLink(root, target)) {
            skip(QStringLiteral("受保护的路径"));
            continue;
        }
        if (type == AE_IFDIR) {
            if (!made.makeFolder(target)) {
                result.error = u"无法创建目录: " + target;
                return result;
            }
            continue;
        }
        // Refuses an oversized entry before anything is created for it; the size may be unset, so
        // the block loop checks again.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxEntryBytes) {
            result.error = u"条目过大: " + name;
            return result;
        }
        // A tar need not list a folder before the files in it.
        if (!made.makeFolder(QFileInfo(target).path())) {
            result.error = u"无法创建目录: " + QFileInfo(target).path();
            return result;
        }
        // Gives the entry a new file; truncating the old one in place would also change any other
        // hard link to it.
        QFile::remove(target);
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = u"无法写入文件: " + target + u", " + file.errorString();
            return result;
        }
        // Recorded before any data arrives, so a half-written file is removed too.
        made.files.append(target);
        qint64 entryBytes = 0;
        for (;;) {
            const void *block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read < ARCHIVE_WARN) {
                result.error = archiveError(reader.get());
                return result;
            }
            if (offset < 0 || offset + qint64(size) > limits.maxEntryBytes) {
                result.error = u"条目过大: " + name;
                return result;
            }
            // entryBytes is the furthest end reached, so holes count as output: a first block of
            // 24 bytes at offset 1000 adds 1024.
            const qint64 grown = std::max<qint64>(0, offset + qint64(size) - entryBytes);
            total += grown;
            entryBytes += grown;
            // maxTotal is never above maxTotalBytes, so this test must come first to tell the
            // configured limit from a full disk.
            if (total > limits.maxTotalBytes) {
                result.error = QStringLiteral("解压内容过大");
                return result;
            }
            if (total > maxTotal) {
                result.error = QStringLiteral("磁盘空间不足");
                return result;
            }
            // Index -1 asks for the bytes at the raw file's end of the filter chain, before
            // decompression.
            const qint64 compressed = std::max<qint64>(1, archive_filter_bytes(reader.get(), -1));
            // Over the whole archive and over each window of output: bytes
            // that do not compress at its start earn no credit for a bomb after them.
            if (total - window.total >= limits.ratioWindowBytes)
                window = {total, compressed};
            // Input arrives in whole blocks, so a window may see output without new input. The
            // floor then allows 65,536 * 1000 = 65,536,000 bytes by default; beyond that the
            // window must have read more of the archive.
            const qint64 windowRead = std::max(compressed - window.compressed, VoicePackArchive::ratioFloorBytes);
            if (total > compressed * limits.maxExpansion || total - window.total > windowRead * limits.maxExpansion) {
                result.error = QStringLiteral("解压后的大小与压缩包不符");
                return result;
            }
            if (!file.seek(offset) || file.write(static_cast<const char *>(block), qint64(size)) != qint64(size)) {
                result.error = u"无法写入文件: " + target + u", " + file.errorString();
                return result;
            }
        }
        // QFile buffers writes, so a full disk may only show here; closing in the destructor could
        // not report it.
        if (!file.flush()) {
            result.error = u"无法写入文件: " + target + u", " + file.errorString();
            return result;
        }
        ++result.written;
    }
    if (entries == 0) {
        result.error = QStringLiteral("压缩包为空");
        return result;
    }
    result.success = true;
    return result;
}
} // namespace

Result extractTarBz2(const QString &archivePath, const QString &targetDir, const QStringList &protectedNames,
                     const Limits &limits)
{
    // Absolute and without a trailing slash, as the prefix and length comparisons on root need.
    const QString root = QDir::cleanPath(QFileInfo(targetDir).absoluteFilePath());
    Made made;
    if (!made.makeFolder(root)) {
        Result result;
        result.error = u"无法创建目录: " + root;
        return result;
    }
    Result result = extract(archivePath, root, protectedNames, limits, made);
    // extract has returned, so its QFile is closed before the partial file is deleted.
    if (!result.success)
        made.takeBack();
    return result;
}

} // namespace VoicePackArchive
