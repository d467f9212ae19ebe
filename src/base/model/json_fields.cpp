/*
 * Parses JSON text within bounds, reads typed fields out of objects and writes values back.
 * decodeJson checks size and nesting before it parses and reports a fault in its DecodedJson,
 * whereas JsonReader throws DecodeError for a field of the wrong kind. Its getters reach a field
 * through value(), directly or by way of another getter, so a missing key and a null look the same
 * to them. The JsonWrite overloads produce the forms that the matching getters read.
 */
#include "json_fields.h"

#include "logging/log_utils.h"

// Explicit instantiations generate the code of these templates in this translation unit. The
// ordered_map flavour keeps an object's keys in insertion order.
template class nlohmann::basic_json<nlohmann::ordered_map>;
template struct nlohmann::ordered_map<std::string, Json>;
namespace nlohmann::detail {
// The adapter's iterator type has to match the range given to parse; the const char * ranges of
// decodeJson use this one.
template class lexer<Json, iterator_input_adapter<const char *>>;
template class lexer<Json, iterator_input_adapter<std::string::const_iterator>>;
template class parser<Json, iterator_input_adapter<const char *>>;
template class parser<Json, iterator_input_adapter<std::string::const_iterator>>;
template class json_sax_dom_parser<Json>;
template class json_sax_dom_callback_parser<Json>;
template class serializer<Json>;
} // namespace nlohmann::detail

JsonNumber JsonNumber::ofInteger(qint64 value)
{
    JsonNumber n;
    n.m_isInteger = true;
    n.m_integer = value;
    return n;
}

JsonNumber JsonNumber::ofReal(double value)
{
    JsonNumber n;
    n.m_isInteger = false;
    n.m_real = value;
    return n;
}

Json JsonNumber::toJson() const
{
    return m_isInteger ? Json(m_integer) : Json(m_real);
}

QString JsonNumber::toString() const
{
    // Going through the JSON writer keeps the kind visible: integer 2 prints as "2", real 2.0 as
    // "2.0".
    return jsonText(toJson());
}

bool JsonNumber::operator==(const JsonNumber &other) const
{
    // The kind is part of equality: integer 2000 and real 2000.0 are not equal here.
    return m_isInteger == other.m_isInteger && (m_isInteger ? m_integer == other.m_integer : m_real == other.m_real);
}

JsonReader::JsonReader(const Json &object) : m_object(object)
{
    // find on a non-object just reports nothing found, so without this check an array or a number
    // would read as an object with all its fields missing.
    if (!object.is_object())
        throw DecodeError(QStringLiteral("数据不是 JSON 对象"));
}

void JsonReader::logDropped(const char *key, qsizetype kept, qsizetype dropped)
{
    LogUtils::printLog(QStringLiteral("JsonReader"),
        QString::fromLatin1(key) + u" 超过 "_qs + QString::number(kept) + u" 项，已丢弃 "_qs + QString::number(dropped)
            + u" 项"_qs,
        {}, LogLevel::Warning, true);
}

QString JsonReader::kindError(const char *key, const char *expected)
{
    return u"字段 \"" + QString::fromUtf8(key) + u"\" 类型错误，应为" + QString::fromUtf8(expected);
}

QString JsonReader::textFormOf(const Json &value)
{
    // A text comes without its quotes and other kinds in their JSON form, so 12 and "12" both give
    // 12.
    return value.is_string() ? toQString(value.get<std::string>()) : jsonText(value);
}

const Json *JsonReader::value(const char *key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null())
        return nullptr;
    // The pointer leads into m_object and must not outlive it.
    return &*it;
}

std::optional<QString> JsonReader::text(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw DecodeError(kindError(key, "文本"));
    return toQString(v->get<std::string>());
}

std::optional<qint64> JsonReader::integer(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    // nlohmann parses non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this case must come first. 9223372036854775808, one past the largest qint64, throws
    // here instead of turning negative.
    if (v->is_number_unsigned()) {
        if (v->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw DecodeError(kindError(key, "整数"));
        return qint64(v->get<quint64>());
    }
    // A real is refused even when it is whole: 5.0 throws.
    if (!v->is_number_integer())
        throw DecodeError(kindError(key, "整数"));
    return v->get<qint64>();
}

std::optional<JsonNumber> JsonReader::number(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    if (v->is_number_float())
        return JsonNumber::ofReal(v->get<double>());
    if (!v->is_number())
        throw DecodeError(kindError(key, "数字"));
    // The dereference holds because the field was just found present, and integer() either returns
    // a value then or throws. Its range check applies here as well.
    return JsonNumber::ofInteger(*integer(key));
}

std::optional<double> JsonReader::real(const char *key) const
{
    const std::optional<JsonNumber> n = number(key);
    return n ? std::optional<double>(n->toDouble()) : std::nullopt;
}

std::optional<bool> JsonReader::boolean(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        throw DecodeError(kindError(key, "布尔值"));
    return v->get<bool>();
}

std::optional<QString> JsonReader::textForm(const char *key) const
{
    const Json *v = value(key);
    return v ? std::optional<QString>(textFormOf(*v)) : std::nullopt;
}

std::optional<QDateTime> JsonReader::dateTime(const char *key) const
{
    const std::optional<QString> raw = text(key);
    if (!raw)
        return std::nullopt;
    std::optional<QDateTime> parsed = parseDateTime(*raw);
    if (!parsed)
        throw DecodeError(u"字段 \"" + QString::fromUtf8(key) + u"\" 不是有效的日期时间: " + *raw);
    return parsed;
}

std::optional<QDateTime> JsonReader::parseDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) // "2024-01-02 03:04:05" is ISO 8601 too
        parsed = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    // An invalid QDateTime becomes nullopt, which dateTime turns into an error that quotes the raw
    // text.
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

QStringList JsonReader::textList(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return {};
    if (!v->is_array())
        throw DecodeError(kindError(key, "文本列表"));
    QStringList list;
    for (const Json &element : *v) {
        // One element of another kind, null included, fails the whole list; nothing is skipped.
        if (!element.is_string())
            throw DecodeError(kindError(key, "文本列表"));
        list.append(toQString(element.get<std::string>()));
    }
    return list;
}

std::optional<QStringList> JsonReader::optionalTextList(const char *key) const
{
    // Keeps apart what textList merges: a missing or null field gives nullopt, while [] gives an
    // empty list.
    if (!value(key))
        return std::nullopt;
    return textList(key);
}

namespace JsonWrite {
// In the overloads that take an optional, an unset value becomes null, so the key a caller assigns
// stays in the output.
Json value(const std::optional<QString> &v)
{
    return v ? Json(toStdString(*v)) : Json();
}
Json value(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json();
}
Json value(const std::optional<bool> &v)
{
    return v ? Json(*v) : Json();
}
Json value(const std::optional<double> &v)
{
    return v ? Json(*v) : Json();
}
Json value(const std::optional<JsonNumber> &v)
{
    return v ? v->toJson() : Json();
}
Json value(const std::optional<QDateTime> &v)
{
    return v ? Json(toStdString(v->toString(Qt::ISODateWithMs))) : Json();
}
Json value(const QStringList &v)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const QString &item : v)
        out.push_back(toStdString(item));
    return out;
}
Json value(const std::optional<QStringList> &v)
{
    // Dereferencing selects the QStringList overload above, so this does not call itself.
    return v ? value(*v) : Json();
}
} // namespace JsonWrite

QString jsonText(const Json &value)
{
    // With replace, invalid UTF-8 is written as U+FFFD where the default handler would throw. The
    // indent of -1 keeps the text on one line.
    return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

DecodedJson decodeJson(const char *begin, const char *end, qsizetype maxBytes)
{
    DecodedJson decoded;
    // The first check that applies names the fault, and the parser runs only when none does, so
    // input nested too deeply never reaches it. A negative maxBytes means no limit, and a text of
    // exactly maxBytes passes.
    if (begin == end)
        decoded.fault = DecodedJson::Empty;
    else if (maxBytes >= 0 && end - begin > maxBytes)
        decoded.fault = DecodedJson::TooBig;
    else if (!jsonDepthWithin(begin, end, JsonBounds::maxDepth))
        decoded.fault = DecodedJson::TooDeep;
    else
        decoded.value = Json::parse(begin, end, nullptr, false);
    // parse was told not to throw and marks bad input as discarded instead. This step relies on a
    // new DecodedJson starting out as NotJson: that fault stays for a discarded value and is
    // cleared for a good one.
    if (decoded.fault == DecodedJson::NotJson && !decoded.value.is_discarded())
        decoded.fault = DecodedJson::None;
    return decoded;
}

DecodedJson decodeJson(const QByteArray &text, qsizetype maxBytes)
{
    return decodeJson(text.constData(), text.constData() + text.size(), maxBytes);
}

DecodedJson decodeJson(const std::string &text, qsizetype maxBytes)
{
    return decodeJson(text.data(), text.data() + text.size(), maxBytes);
}

DecodedJson decodeJson(const QString &text, qsizetype maxBytes)
{
    // Every UTF-16 unit is one byte of UTF-8 or more: a text surely over
    // the bound is refused before it is converted.
    if (maxBytes >= 0 && text.size() > maxBytes) {
        DecodedJson decoded;
        decoded.fault = DecodedJson::TooBig;
        return decoded;
    }
    // The limit is checked again on the real byte count: with maxBytes 20, ten Chinese characters
    // pass the test above but take 30 bytes and are refused here.
    return decodeJson(text.toUtf8(), maxBytes);
}

QString DecodedJson::error() const
{
    switch (fault) {
    case None: return {};
    case Empty: return QStringLiteral("内容为空");
    case NotJson: return QStringLiteral("不是有效的 JSON");
    case TooDeep: return u"JSON 嵌套超过 "_qs + QString::number(JsonBounds::maxDepth) + u" 层"_qs;
    case TooBig: return u"JSON 超过 "_qs + QString::number(JsonBounds::maxStoredBytes >> 20) + u" MB"_qs;
    }
    return {};
}

QString shownText(const QString &text)
{
    // Returning short texts here also guarantees that the index used for the cut exists.
    if (text.size() <= shownTextMax)
        return text;
    // Never half of a surrogate pair.
    const qsizetype cut = text.at(shownTextMax - 1).isHighSurrogate() ? shownTextMax - 1 : shownTextMax;
    // The ellipsis is added on top of the cut, so the result can be one unit longer than
    // shownTextMax.
    return text.left(cut) + u'…';
}
