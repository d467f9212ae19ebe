/*
 * Helpers for tests that work with voice packs and the sound files made from them. They locate a
 * pack, read a file whole, pick little-endian numbers out of its bytes and write bzip2 tar
 * archives from a list of Entry values, which may also be links, devices or very large files.
 */
#pragma once

#include "test_paths.h"

#include <algorithm>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <vector>

namespace OfflineSpeechFixture {

inline QString packPath(const QString &name)
{
    return QStringLiteral(QUEYAN_VOICE_PACKS) + u'/' + name;
}

inline QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty one, so callers compare
    // the content they expect.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline quint32 le32(const QByteArray &bytes, int at)
{
    // The range is not checked here: at + 4 must not exceed bytes.size().
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
inline quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// One entry of a hand-made archive.
struct Entry
{
    enum Kind { File, Dir, Symlink, Hardlink, CharDevice };
    Kind kind = File;
    QByteArray name;
    QByteArray data{};
    // The target of a Symlink or Hardlink; the other kinds ignore it.
    QByteArray link{};
    // A file of this many zero bytes instead of `data`, streamed.
    qint64 zeros = 0;
};

// Writes `entries` as a bzip2-compressed tar to `path`.
inline bool writeTarBz2(const QString &path, const std::vector<Entry> &entries)
{
    archive *writer = archive_write_new();
    archive_write_add_filter_bzip2(writer);
    archive_write_set_format_pax_restricted(writer);
    if (archive_write_open_filename(writer, QFile::encodeName(path).constData()) != ARCHIVE_OK) {
        archive_write_free(writer);
        return false;
    }
    for (const Entry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.constData());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
        case Entry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // A tar header carries the size ahead of the content, so it must be known here. Fill
            // either `zeros` or `data`, as `zeros` wins.
            archive_entry_set_size(entry, e.zeros > 0 ? e.zeros : e.data.size());
            break;
        case Entry::Dir:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case Entry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.link.constData());
            break;
        case Entry::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.link.constData());
            // A hard link only names its target and brings no content of its own.
            archive_entry_set_size(entry, 0);
            break;
        case Entry::CharDevice:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_rdevmajor(entry, 1);
            archive_entry_set_rdevminor(entry, 3);
            break;
        }
        archive_write_header(writer, entry);
        if (e.kind == Entry::File && !e.data.isEmpty())
            archive_write_data(writer, e.data.constData(), size_t(e.data.size()));
        const QByteArray block(1 << 20, '\0');
        // With zeros = 2,621,440 this writes 1,048,576 bytes twice and then 524,288; `left` ends
        // below zero, which stops the loop.
        for (qint64 left = e.zeros; left > 0; left -= block.size())
            archive_write_data(writer, block.constData(), size_t(std::min<qint64>(left, block.size())));
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and flushes the compressor, so its result decides and
    // is taken before the writer is freed.
    const bool ok = archive_write_close(writer) == ARCHIVE_OK;
    archive_write_free(writer);
    return ok;
}

} // namespace OfflineSpeechFixture
