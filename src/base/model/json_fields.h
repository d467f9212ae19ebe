#pragma once

#include "framework/json_bounds.h"
#include "framework/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

// Wire JSON keeps key order and tells 1 from 1.0.
using Json = nlohmann::ordered_json;

// The JSON value, its reader and its writer are compiled once, in
// json_fields.cpp: every file that parsed or wrote JSON compiled them again,
// a sixth of the code such a file made.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template struct nlohmann::ordered_map<std::string, Json>;
namespace nlohmann::detail {
extern template class lexer<Json, iterator_input_adapter<const char *>>;
extern template class lexer<Json, iterator_input_adapter<std::string::const_iterator>>;
extern template class parser<Json, iterator_input_adapter<const char *>>;
extern template class parser<Json, iterator_input_adapter<std::string::const_iterator>>;
extern template class json_sax_dom_parser<Json>;
extern template class json_sax_dom_callback_parser<Json>;
extern template class serializer<Json>;
} // namespace nlohmann::detail

inline QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}
inline std::string toStdString(const QString &text)
{
    return text.toStdString();
}

// A JSON number as the JSON wrote it.
class JsonNumber
{
public:
    JsonNumber() = default;
    static JsonNumber ofInteger(qint64 value);
    static JsonNumber ofReal(double value);

    bool isInteger() const { return m_isInteger; }
    double toDouble() const { return m_isInteger ? double(m_integer) : m_real; }
    // Compares the value only: 2000.0 equals 2000.
    bool hasValue(double value) const { return toDouble() == value; }
    Json toJson() const;
    QString toString() const;

    // Same kind and value.
    bool operator==(const JsonNumber &other) const;

private:
    bool m_isInteger = true;
    qint64 m_integer = 0;
    double m_real = 0;
};

// A record that cannot be built from its JSON. Thrown only inside the
// readers below and caught by decodeRecord, never further.
class DecodeError : public std::runtime_error
{
public:
    explicit DecodeError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Reads the fields of one JSON object. A missing key and JSON null give an
// absent value; "strict" readers fail on a value of another kind.
class JsonReader
{
public:
    explicit JsonReader(const Json &object);

    const Json *value(const char *key) const;
    std::optional<QString> text(const char *key) const;
    std::optional<qint64> integer(const char *key) const;
    std::optional<JsonNumber> number(const char *key) const;
    // Any JSON number, as a real.
    std::optional<double> real(const char *key) const;
    std::optional<bool> boolean(const char *key) const;
    // Any JSON value as its text: 12 becomes "12".
    std::optional<QString> textForm(const char *key) const;
    // An ISO 8601 text.
    std::optional<QDateTime> dateTime(const char *key) const;
    // A list whose elements are all texts; empty when missing.
    QStringList textList(const char *key) const;
    // The same, absent when missing.
    std::optional<QStringList> optionalTextList(const char *key) const;

    // A JSON object read with T::fromJson; a failure fails this record.
    template<typename T>
    std::optional<T> record(const char *key) const
    {
        const Json *found = value(key);
        if (!found)
            return std::nullopt;
        return readRecord<T>(*found, key);
    }

    // A JSON list of objects, each read with T::fromJson; absent when missing.
    template<typename T>
    std::optional<QList<T>> records(const char *key) const
    {
        return records<T>(key, std::numeric_limits<qsizetype>::max());
    }

    // The same for a list that a page shows only so much of: the first
    // `most` elements are read, the rest are neither read nor kept, and a
    // log line says how many were dropped.
    template<typename T>
    std::optional<QList<T>> records(const char *key, qsizetype most) const
    {
        const Json *found = value(key);
        if (!found)
            return std::nullopt;
        if (!found->is_array())
            throw DecodeError(kindError(key, "列表"));
        QList<T> list;
        const qsizetype total = qsizetype(found->size());
        list.reserve(std::min(total, most));
        for (qsizetype i = 0; i < total && i < most; ++i)
            list.append(readRecord<T>((*found)[size_t(i)], key));
        if (total > most)
            logDropped(key, most, total - most);
        return list;
    }

    template<typename T>
    static T readRecord(const Json &element, const char *key)
    {
        if (!element.is_object())
            throw DecodeError(kindError(key, "对象"));
        Result<T> read = T::fromJson(element);
        if (!read)
            throw DecodeError(read.error());
        return std::move(read.value());
    }

    // An ISO 8601 date, optionally with a time after "T" or a blank and a
    // zone, in the zone it names; nullopt when the text is none.
    static std::optional<QDateTime> parseDateTime(const QString &text);
    static QString kindError(const char *key, const char *expected);
    static void logDropped(const char *key, qsizetype kept, qsizetype dropped);
    static QString textFormOf(const Json &value);

private:
    const Json &m_object;
};

// Turns the readers' failure into a failed result.
template<typename T, typename Build>
Result<T> decodeRecord(Build &&build)
{
    try {
        return Result<T>(build());
    } catch (const DecodeError &e) {
        return Result<T>::failure(e.message());
    } catch (const Json::exception &e) {
        return Result<T>::failure(QString::fromUtf8(e.what()));
    }
}

// Writers: absent values become JSON null.
namespace JsonWrite {
Json value(const std::optional<QString> &v);
Json value(const std::optional<qint64> &v);
Json value(const std::optional<bool> &v);
Json value(const std::optional<double> &v);
Json value(const std::optional<JsonNumber> &v);
Json value(const std::optional<QDateTime> &v);
Json value(const QStringList &v);
Json value(const std::optional<QStringList> &v);
template<typename T>
Json records(const QList<T> &list)
{
    Json out = Json::array();
    for (const T &item : list)
        out.push_back(item.toJson());
    return out;
}
} // namespace JsonWrite

// A server text that a page lays out whole (a description, an example), cut
// to more than a page shows: an endless text would cost an endless layout.
// A cut text ends in "…".
inline constexpr qsizetype shownTextMax = 3000;
QString shownText(const QString &text);

// Compact JSON text of a value (for log lines).
QString jsonText(const Json &value);
// JSON text decoded within the bounds. Depth and size are checked on the
// text before a value is built.
struct DecodedJson
{
    enum Fault { None, Empty, NotJson, TooDeep, TooBig };
    Json value = Json(Json::value_t::discarded);
    Fault fault = NotJson;

    explicit operator bool() const { return fault == None; }
    // Over a bound: such a text is set aside, not overwritten.
    bool overBounds() const { return fault == TooDeep || fault == TooBig; }
    QString error() const;
};

DecodedJson decodeJson(const char *begin, const char *end, qsizetype maxBytes = JsonBounds::maxStoredBytes);
DecodedJson decodeJson(const QByteArray &text, qsizetype maxBytes = JsonBounds::maxStoredBytes);
DecodedJson decodeJson(const std::string &text, qsizetype maxBytes = JsonBounds::maxStoredBytes);
DecodedJson decodeJson(const QString &text, qsizetype maxBytes = JsonBounds::maxStoredBytes);

