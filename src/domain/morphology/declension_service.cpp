/*
 * Asks the morphology server for the case forms of one word and turns what comes back into
 * AnalysisData or an error text. analyze sanitises and checks the word, posts it, and picks a
 * reader by the HTTP status and then by the shape of the JSON. The readers log and report through
 * Result but show nothing to the user. When the server gives no usable answer, the local pronoun
 * table is tried before a toast appears and the failure is returned.
 */
#include "declension_service.h"

#include "base/network_utils.h"
#include "base/plain_http.h"
#include "domain/morphology/morphology_service.h"
#include "domain/morphology/morphology_word_rules.h"
#include "domain/morphology/pronoun_declension_data.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QUrl>
#include <algorithm>

namespace {
const QString declensionServiceTag = QStringLiteral("DeclensionService");
const QString declensionQueryFailed = QStringLiteral("变格查询失败");

// Lines about the server's answers go to the log file too: they are what a
// later reader of a failed query needs.
void declensionLog(const QString &message, bool toFile = false)
{
    LogUtils::printLog(declensionServiceTag, message, {}, LogLevel::Debug, toFile);
}

// The error object of the standard shape: only its message is kept.
struct DeclensionApiError
{
    QString message;
    static Result<DeclensionApiError> fromJson(const Json &json)
    {
        return decodeRecord<DeclensionApiError>([&] {
            const JsonReader reader(json);
            // Read without keeping the value: a field that the reader rejects fails the whole
            // record.
            reader.text("code");
            reader.text("details");
            return DeclensionApiError {reader.text("message").value_or(QString())};
        });
    }
};

// A key of the morphology server's answer, present (null included) or not.
const Json *declensionField(const Json &object, const char *key)
{
    // The pointer leads into `object` and is good only while that lives. A member holding null
    // gives a pointer to the null value, not nullptr.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

Result<AnalysisData> declensionFailure(const QString &message)
{
    return Result<AnalysisData>::failure(message);
}

// {success, data, error}: success only with data.
Result<AnalysisData> readStandardShape(const Json &object, const QString &body)
{
    struct Standard
    {
        bool success = false;
        std::optional<AnalysisData> data;
        std::optional<DeclensionApiError> error;
    };
    const Result<Standard> read = decodeRecord<Standard>([&] {
        const JsonReader reader(object);
        // A missing "success" counts as false, so data alone is not enough in this shape.
        return Standard {reader.boolean("success").value_or(false), reader.record<AnalysisData>("data"),
            reader.record<DeclensionApiError>("error")};
    });
    if (!read)
        return declensionFailure(read.error());
    if (read->success && read->data) {
        const AnalysisData &data = *read->data;
        declensionLog(u"业务成功(标准结构): normalForm=" + data.normalForm + u", gender=" + data.gender + u", number="
            + data.number);
        return data;
    }
    declensionLog(u"业务失败(标准结构): " + DeclensionService::truncate(body), true);
    // The server's message is used when an error object was read, the general text otherwise.
    return declensionFailure(read->error ? read->error->message : declensionQueryFailed);
}

// The record at the top level, without "data".
Result<AnalysisData> readFlatShape(const Json &object, const QString &body)
{
    // Only a "success" that is present without being true refuses; a flat record that lacks the
    // key is read on.
    if (declensionField(object, "success") && !PlainHttp::isTrue(object, "success")) {
        declensionLog(u"业务失败(扁平结构): " + DeclensionService::truncate(body), true);
        return declensionFailure(declensionQueryFailed);
    }
    // The Result tells whether the read worked. The bool inside, whether there was a word, is not
    // looked at, so a record without "word" passes.
    const Result<bool> word = decodeRecord<bool>([&] { return JsonReader(object).text("word").has_value(); });
    if (!word)
        return declensionFailure(word.error());
    Result<AnalysisData> data = AnalysisData::fromJson(object);
    if (data)
        declensionLog(u"业务成功(扁平结构): normalForm=" + data->normalForm + u", gender=" + data->gender + u", number="
            + data->number);
    return data;
}

Result<AnalysisData> readOkAnswer(const HttpAnswer &answer)
{
    const QString body = answer.bodyText();
    const Json parsed = decodeJson(answer.bodyBytes, JsonBounds::noSizeBound).value;
    // Tested before the object check, since a discarded value is no object either and would get
    // the wrong message.
    if (parsed.is_discarded())
        return declensionFailure(QStringLiteral("响应不是有效的 JSON"));
    if (!parsed.is_object())
        return declensionFailure(QStringLiteral("响应不是 JSON 对象"));
    // "data" decides before "cases", and a null "data" counts as present: {"data": null, "cases":
    // {}} is read as the standard shape.
    if (parsed.contains("data"))
        return readStandardShape(parsed, body);
    if (parsed.contains("cases"))
        return readFlatShape(parsed, body);
    declensionLog(u"未知响应结构: " + DeclensionService::truncate(body), true);
    return declensionFailure(declensionQueryFailed);
}

// An error status the pronoun table could not answer: the server's message
// when its body says one.
Result<AnalysisData> readErrorAnswer(const HttpAnswer &answer)
{
    const QString body = answer.bodyText();
    const QString withStatus = u"变格查询失败（HTTP " + answer.statusCodeText() + u"）";
    const std::optional<Json> object = PlainHttp::objectOf(answer.bodyBytes);
    // Stays unset when the body is no JSON object or the message is neither text nor null; both
    // end in the status text below.
    std::optional<QString> message;
    if (object) {
        const auto error = object->find("error");
        // With status 503, {"error": "busy"} gives 变格查询失败（HTTP 503）, because the error is not an
        // object.
        if (error == object->end() || !error->is_object()) {
            message = withStatus;
        } else {
            const Json *text = declensionField(*error, "message");
            if (!text || text->is_null())
                message = declensionQueryFailed;
            else if (text->is_string())
                message = toQString(text->get<std::string>());
        }
    }
    if (!message) {
        declensionLog(u"无法解析错误响应体: " + DeclensionService::truncate(body), true);
        return declensionFailure(withStatus);
    }
    declensionLog(u"错误响应体: " + DeclensionService::truncate(body), true);
    return declensionFailure(*message);
}

std::optional<AnalysisData> pronounTableAnswer(const QString &word)
{
    std::optional<AnalysisData> data = PronounDeclensionData::getAnalysisData(word);
    if (data)
        declensionLog(u"使用本地代词数据: " + word, true);
    return data;
}

// Why no answer came, in the user's words.
QString noAnswerText(const HttpAnswer &answer)
{
    if (answer.error == NetworkErrorKind::Timeout)
        return QStringLiteral("请求超时");
    // An error kind without a text of its own falls back to the status text of the answer.
    const QString text = NetworkUtils::getNetworkErrorMessage(answer.error);
    return text.isEmpty() ? answer.statusText : text;
}
} // namespace

Result<Cases> Cases::fromJson(const Json &json)
{
    return decodeRecord<Cases>([&] {
        const JsonReader reader(json);
        // A form the server leaves out becomes an empty string and does not fail the record.
        const auto form = [&](const char *key) { return reader.text(key).value_or(QString()); };
        return Cases {form("nominative"), form("genitive"), form("dative"), form("accusative"), form("instrumental"),
            form("prepositional")};
    });
}

Result<AnalysisData> AnalysisData::fromJson(const Json &json)
{
    return decodeRecord<AnalysisData>([&] {
        const JsonReader reader(json);
        const Json *cases = reader.value("cases");
        // The cases are the one part that must be there; the other fields fall back to empty
        // strings. The throw happens inside decodeRecord's callback, like the reader's own errors.
        if (!cases || !cases->is_object())
            throw DecodeError(JsonReader::kindError("cases", "对象"));
        reader.text("original");
        AnalysisData data;
        data.normalForm = reader.text("normal_form").value_or(QString());
        data.pos = reader.text("pos").value_or(QString());
        data.cases = JsonReader::readRecord<Cases>(*cases, "cases");
        data.gender = reader.text("gender").value_or(QString());
        data.number = reader.text("number").value_or(QString());
        return data;
    });
}

DeclensionService &DeclensionService::instance()
{
    // Built on the first call and shared from then on; the language makes this initialisation
    // thread-safe.
    static DeclensionService service;
    return service;
}

QString DeclensionService::baseUrl()
{
    return MorphologyService::baseUrl;
}

QString DeclensionService::sanitizeWord(const QString &word)
{
    // Removed wherever they stand, and the gap closes: "a(b)c" becomes "abc". This takes out the
    // combining stress mark U+0301 within a word.
    static const QString removed = QStringLiteral("\u0301\u00B4`\u2019'\".,!?;:()[]{}");
    QString cleaned;
    for (const QChar c : word.trimmed()) {
        if (!removed.contains(c))
            cleaned.append(c);
    }
    // Keeps the first unbroken run of word characters and drops everything before and after it.
    // Without such a character both iterators are at the end and the result is empty.
    const auto begin = std::find_if(cleaned.cbegin(), cleaned.cend(), MorphologyWordRules::isRuzezonWordChar);
    const auto end = std::find_if_not(begin, cleaned.cend(), MorphologyWordRules::isRuzezonWordChar);
    return QString(begin, end - begin);
}

QString DeclensionService::truncate(const QString &text)
{
    // A text of 500 is returned whole; one of 501 is cut and ends in "...(501)", its full length.
    if (text.size() <= 500)
        return text;
    return LogUtils::headOf(text, 500) + u"...(" + QString::number(text.size()) + u')';
}

// The word is taken by value because the coroutine still needs it after the caller's expression
// has ended.
QCoro::Task<Result<AnalysisData>> DeclensionService::analyze(QString word) const
{
    const QString cleaned = sanitizeWord(word);
    if (cleaned.isEmpty())
        co_return declensionFailure(QStringLiteral("单词不能为空"));
    // The sanitised word is measured, so removed marks do not count. The message spells its limit
    // out and has to change along with maxWordLength. Refusals up to here send no request and show
    // no toast.
    if (cleaned.size() > maxWordLength)
        co_return declensionFailure(QStringLiteral("单词长度不能超过50个字符"));

    const QString base = baseUrl();
    const QString address = base + u"/api/analyze";
    declensionLog(u"准备请求: POST " + address + u", baseUrl=" + base + u", wordRaw=\"" + word + u"\", sanitized=\""
        + cleaned + u'"');
    const qint64 startMs = Clock::current().nowMs();
    const QUrl url(address);
    const Json body {{"word", cleaned.toStdString()}};
    const HttpAnswer answer = co_await PlainHttp::postJson(url, body, timeoutMs);

    // Starts as the failure for no answer and is replaced once the server has answered, so both
    // cases share the handling below.
    Result<AnalysisData> outcome = declensionFailure(noAnswerText(answer));
    if (answer.answered()) {
        declensionLog(u"收到响应: status=" + answer.statusCodeText() + u", duration="
                + QString::number(Clock::current().nowMs() - startMs) + u"ms, bodySize="
                + QString::number(answer.bodyText().size()),
            true);
        if (answer.hasStatus(200)) {
            outcome = readOkAnswer(answer);
        } else {
            declensionLog(u"HTTP错误: " + answer.statusCodeText(), true);
            // For an error status the table goes before the server's message; a pronoun found here
            // returns without an error log or toast.
            if (std::optional<AnalysisData> table = pronounTableAnswer(cleaned))
                co_return *table;
            outcome = readErrorAnswer(answer);
        }
    }
    if (outcome)
        co_return outcome;

    LogUtils::printErrorStack(u"请求异常: " + outcome.error(), LogUtils::currentStack(), declensionServiceTag);
    // Serves the failures that have not asked the table yet: no answer at all, or a 200 whose body
    // could not be used.
    if (std::optional<AnalysisData> table = pronounTableAnswer(cleaned))
        co_return *table;
    // Shown here already, and the same failure goes back to the caller as well.
    ToastUtils::showError(u"变格查询异常: " + outcome.error());
    co_return outcome;
}
