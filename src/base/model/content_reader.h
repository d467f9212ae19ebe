#pragma once

#include "base/model/json_fields.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The texts and tables the program ships as data. Each is a JSON file under
// its owning folder's content/, compiled in at
// ":/content/<folder below src>/<file>" (queyan_content in cmake/queyan.cmake):
// ":/content/domain/learning/distractor_pools.json". A file is an object
// whose "records" list holds one object per record; other top-level keys
// ("_comment") are notes for whoever edits it. A record may say
// "verbatim": true for texts that must stand exactly as given; readers ignore
// the key, and the content check forgives ASCII punctuation beside Chinese in
// one only when it is on its list of allowed verbatim records.
//
// A file is read whole or not at all: its error names the file and the place
// (line and column of a JSON fault; the record's number and id).
namespace Content {

// The resource path of a content file named below ":/content/".
QString resourcePath(const QString &name);

// The record objects of `bytes`, the text of the file `name`.
Result<QList<Json>> parseRecords(const QString &name, const QByteArray &bytes);
// The same, read from the resources.
Result<QList<Json>> readRecords(const QString &name);

// Where a record stands, for its error: its number and id.
QString recordPlace(const QString &name, qsizetype index, const Json &object);
void logFailure(const QString &error);

// Each object built with T::fromJson; the first failure fails the file.
template<typename T>
Result<QList<T>> decode(const QString &name, const QList<Json> &objects);

// The file's records, or the error.
template<typename T>
Result<QList<T>> read(const QString &name)
{
    Result<QList<Json>> objects = readRecords(name);
    if (!objects)
        return Result<QList<T>>::failure(objects.error());
    return decode<T>(name, objects.value());
}

// The file's records; a file that cannot be read is logged and gives none.
// Owners keep the answer in a function-local static, so a file is read on
// first use and once.
template<typename T>
QList<T> load(const QString &name)
{
    Result<QList<T>> records = read<T>(name);
    if (!records) {
        logFailure(records.error());
        return {};
    }
    return std::move(records.value());
}

template<typename T>
Result<QList<T>> decode(const QString &name, const QList<Json> &objects)
{
    QList<T> records;
    records.reserve(objects.size());
    for (qsizetype i = 0; i < objects.size(); ++i) {
        Result<T> record = decodeRecord<T>([&] {
            Result<T> built = T::fromJson(objects.at(i));
            if (!built)
                throw DecodeError(built.error());
            return std::move(built.value());
        });
        if (!record)
            return Result<QList<T>>::failure(recordPlace(name, i, objects.at(i)) + u"：" + record.error());
        records.append(std::move(record.value()));
    }
    return records;
}

} // namespace Content
