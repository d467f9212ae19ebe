/*
 * Turns a content file compiled into the resources into a list of record objects, and returns a
 * failure as a text that starts with the file's name. readRecords fetches the bytes and hands them
 * to parseRecords, which checks the syntax, the top-level object, the list and then its entries,
 * stopping at the first fault. recordPlace words a record's position both here and for the
 * header's decode template, and load passes a final error to logFailure.
 */
#include "content_reader.h"

#include "logging/log_utils.h"

#include <QFile>

namespace {
const QString contentReaderTag = QStringLiteral("Content");

// Line and column (from 1) of a byte offset of UTF-8 text; a column counts characters.
QString linePlace(const QByteArray &bytes, std::size_t offset)
{
    // An offset past the end is clamped, so a fault at the end of the input still gets a place.
    const qsizetype end = qMin(qsizetype(offset), bytes.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes.at(i) == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const qsizetype column = QString::fromUtf8(bytes.constData() + lineStart, end - lineStart).size() + 1;
    return u"第 " + QString::number(line) + u" 行第 " + QString::number(column) + u" 列";
}
} // namespace

namespace Content {

QString resourcePath(const QString &name)
{
    return u":/content/" + name;
}

Result<QList<Json>> parseRecords(const QString &name, const QByteArray &bytes)
{
    using Failure = Result<QList<Json>>;
    Json json;
    try {
        json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::parse_error &e) {
        // nlohmann counts the byte after the fault.
        return Failure::failure(name + u" " + linePlace(bytes, e.byte > 0 ? e.byte - 1 : 0) + u"：JSON 格式错误");
    }
    if (!json.is_object())
        return Failure::failure(name + u"：内容文件应为 JSON 对象");
    const auto list = json.find("records");
    if (list == json.end() || !list->is_array())
        return Failure::failure(name + u"：缺少 \"records\" 列表");
    QList<Json> objects;
    objects.reserve(qsizetype(list->size()));
    for (const Json &object : *list) {
        // The earlier records have all been appended, so objects.size() is this record's index
        // from 0.
        if (!object.is_object())
            return Failure::failure(recordPlace(name, objects.size(), object) + u"：记录应为 JSON 对象");
        objects.append(object);
    }
    return objects;
}

Result<QList<Json>> readRecords(const QString &name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return Result<QList<Json>>::failure(name + u"：无法读取（" + file.errorString() + u"）");
    return parseRecords(name, file.readAll());
}

QString recordPlace(const QString &name, qsizetype index, const Json &object)
{
    QString place = name + u" 第 " + QString::number(index + 1) + u" 条记录";
    if (object.is_object()) {
        const auto id = object.find("id");
        if (id != object.end() && !id->is_null())
            place += u"（id " + JsonReader::textFormOf(*id) + u"）";
    }
    return place;
}

void logFailure(const QString &error)
{
    LogUtils::printLog(contentReaderTag, u"内容文件读取失败: " + error, {}, LogLevel::Error);
}

} // namespace Content
