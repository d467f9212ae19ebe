/*
 * Turns a resource's address into a file name, keeps a JSON index of which name belongs to which
 * address, and decides whether a file on disk may be opened. localCopy reads the index without
 * changing it; targetFor also writes it, which claims a name for an address. Both ask the index
 * first and derive a name when the address has no entry, so a recorded address keeps its name even
 * if the naming rules change. The index is read from disk on each call, so nothing is cached
 * between calls.
 */
#include "book_resource_files.h"

#include "base/model/json_fields.h"
#include "logging/log_utils.h"
#include "platform/file_opener.h"
#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

namespace {
const QString bookFilesTag = QStringLiteral("BookResourceDetailController");
const QString bookIndexName = QStringLiteral(".file index.json");
constexpr qsizetype bookStemBytes = 200;

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end an error; otherwise the decoder would hold
    // its bytes back for a next call. The conversion runs when the result becomes a QString, so
    // hasError is asked after that line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct BookNameParts
{
    QString stem;
    QString extension; // with its dot, or empty
};

BookNameParts splitBookName(const QString &text)
{
    const QString component = text.section(u'/', -1);
    const qsizetype dot = component.lastIndexOf(u'.');
    // A dot in first place is no extension: ".pdf" is all stem. Otherwise the last dot splits:
    // "a.tar.gz" gives "a.tar" and ".gz".
    if (dot <= 0)
        return {component, QString()};
    return {component.left(dot), component.mid(dot)};
}

bool bookExtensionFits(const QString &extension)
{
    static const QRegularExpression fits(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    return extension.isEmpty() || fits.match(extension).hasMatch();
}

QString lastSegment(const QUrl &url)
{
    // Still encoded, so that a "%2F" inside the last segment is not taken for a path separator
    // here.
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.section(u'/', -1);
}

// The name of an address that gives no usable one of its own.
QString hashName(const QString &address)
{
    // The extension comes from the encoded segment and is dropped when it does not fit, so this
    // name needs no further checks and cannot fail.
    const QString extension = splitBookName(lastSegment(QUrl(address))).extension;
    return u"book_" + md5Hex(address.toUtf8()).left(16) + (bookExtensionFits(extension) ? extension : QString());
}

struct BookNameFailure
{
    QString why;
};

// Throws BookNameFailure when the address gives no usable name; safeFileName catches it and takes
// hashName instead.
QString buildSafeName(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid())
        throw BookNameFailure{url.errorString()};
    const QString segment = lastSegment(url);
    QString decoded = segment;
    if (std::optional<QString> text = strictUtf8(QByteArray::fromPercentEncoding(segment.toUtf8())))
        decoded = *text;
    else
        LogUtils::printLog(bookFilesTag, u"URL 解码失败，使用原始文件名: 不是 UTF-8"_qs);
    BookNameParts parts = splitBookName(decoded);
    // ".." splits at its second dot into the stem "." and the extension ".", so it is the stem "."
    // that stands for it here.
    if (parts.stem == u"." || parts.stem == u".." || !bookExtensionFits(parts.extension))
        throw BookNameFailure{QStringLiteral("文件名不可用")};
    // Looked for before blanks are replaced: a tab or line break also matches \s and would turn
    // into "_" unnoticed.
    for (const QChar c : std::as_const(decoded)) {
        if (c.category() == QChar::Other_Control)
            throw BookNameFailure{QStringLiteral("文件名含控制字符")};
    }
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString stem = parts.stem.replace(reserved, QStringLiteral("_")).replace(blanks, QStringLiteral("_")).trimmed();
    const QByteArray bytes = stem.toUtf8();
    if (bytes.size() > bookStemBytes) {
        // 191 bytes, "_" and 8 hash digits make exactly the 200 allowed. The cut may fall inside a
        // character: with 3-byte characters alone, 191 is 63 of them and 2 bytes over, so
        // strictUtf8 refuses it and the name becomes a hash.
        const std::optional<QString> head = strictUtf8(bytes.left(191));
        if (!head)
            throw BookNameFailure{QStringLiteral("截断处不在字符边界")};
        stem = *head + u'_' + md5Hex(bytes).left(8);
        LogUtils::printLog(bookFilesTag, u"文件名过长，已截断并添加哈希: " + stem);
    }
    // Reached when the path has no last segment, as with "/"; the address then supplies the name.
    if (stem.isEmpty())
        stem = u"book_" + md5Hex(address.toUtf8()).left(8);
    return stem + parts.extension;
}

QString indexPath()
{
    return BookResourceFiles::folder() + u'/' + bookIndexName;
}

// File name → address.
Json readBookIndex()
{
    QFile file(indexPath());
    // An index that cannot be opened, is too large or is no object counts as empty, so callers
    // have no error to handle.
    if (!file.open(QIODevice::ReadOnly) || file.size() > JsonBounds::maxStoredBytes)
        return Json::object();
    Json index = decodeJson(file.readAll()).value;
    return index.is_object() ? index : Json::object();
}

void writeBookIndex(const Json &index)
{
    if (!Paths::ensureDirectory(BookResourceFiles::folder()))
        return;
    // QSaveFile writes beside the index and replaces it at commit, so an interrupted write leaves
    // the old one whole. A failure is not reported: targetFor still returns its path.
    QSaveFile file(indexPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromStdString(index.dump()));
    file.commit();
}

std::optional<QString> ownerOf(const Json &index, const QString &name)
{
    const auto found = index.find(name.toStdString());
    if (found == index.end() || !found->is_string())
        return std::nullopt;
    return toQString(found->get<std::string>());
}

// The index is keyed by name, so finding an address means walking all entries; the first match
// wins.
std::optional<QString> recordedName(const Json &index, const QString &address)
{
    const std::string wanted = address.toStdString();
    for (auto it = index.begin(); it != index.end(); ++it) {
        if (it->is_string() && it->get<std::string>() == wanted)
            return toQString(it.key());
    }
    return std::nullopt;
}

QString numbered(const QString &name, int n)
{
    const BookNameParts parts = splitBookName(name);
    return parts.stem + u'_' + QString::number(n) + parts.extension;
}

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile follows links, so a link to a regular file would pass without the isSymLink test.
    return info.exists() && !info.isSymLink() && info.isFile();
}

const QStringList &bookFileTypes()
{
    static const QStringList types{u"pdf"_qs, u"doc"_qs, u"docx"_qs, u"epub"_qs, u"mobi"_qs, u"mp3"_qs,
                                   u"wav"_qs, u"mp4"_qs, u"avi"_qs, u"zip"_qs, u"rar"_qs};
    return types;
}
} // namespace

namespace BookResourceFiles {

QString folder()
{
    return Paths::dataDirectory() + u"/book_resources";
}

QString safeFileName(const QString &address)
{
    try {
        return buildSafeName(address);
    } catch (const BookNameFailure &failure) {
        LogUtils::printLog(bookFilesTag, u"生成文件名失败，使用哈希值: " + failure.why);
        return hashName(address);
    }
}

std::optional<QString> localCopy(const QString &address)
{
    const Json index = readBookIndex();
    QString name = safeFileName(address);
    if (const std::optional<QString> recorded = recordedName(index, address))
        name = *recorded;
    else if (ownerOf(index, name))
        return std::nullopt; // the name is another address's
    const QString path = folder() + u'/' + name;
    return isRegularFile(path) ? std::optional(path) : std::nullopt;
}

QString targetFor(const QString &address)
{
    Json index = readBookIndex();
    if (const std::optional<QString> recorded = recordedName(index, address))
        return folder() + u'/' + *recorded;
    const QString safe = safeFileName(address);
    QString name = safe;
    // Each try numbers the safe name itself, not the previous try: "a.pdf", "a_2.pdf", "a_3.pdf".
    // The index is finite, so a free name is found.
    for (int n = 2; ownerOf(index, name); ++n)
        name = numbered(safe, n);
    index[name.toStdString()] = address.toStdString();
    writeBookIndex(index);
    return folder() + u'/' + name;
}

QString partFor(const QString &target)
{
    return target + u".part";
}

std::optional<QString> openableType(const QString &path)
{
    const QFileInfo info(path);
    if (!isRegularFile(path) || !bookFileTypes().contains(info.suffix().toLower()))
        return std::nullopt;
    const QString named = FileOpener::typeOfName(info.fileName());
    const QString content = FileOpener::typeOfContent(path);
    static const QStringList generic{u"application/octet-stream"_qs, u"text/plain"_qs};
    // A generic type tells nothing about the content, so it can neither confirm nor contradict the
    // extension; such a file is refused.
    if (content.isEmpty() || generic.contains(content) || generic.contains(named))
        return std::nullopt;
    // The direction matters: the name's type may be a kind of the content's, as a docx that is
    // recognised as a plain zip. A ".zip" whose content is recognised as a docx is refused.
    if (named != content && !FileOpener::isA(named, content))
        return std::nullopt;
    // Both are asked because they may still differ after the test above.
    if (FileOpener::canBeExecutable(named) || FileOpener::canBeExecutable(content))
        return std::nullopt;
    return named;
}

} // namespace BookResourceFiles
