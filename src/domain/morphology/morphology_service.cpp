/*
 * Asks a morphology server for word records over HTTP and hands each back as a shared constant
 * object, or null. The public calls differ mainly in the Operation they pass to request(), which
 * builds the address, awaits the answer, checks status and JSON, and writes the log lines. Smart
 * analysis and declension then go one step further and may fill a gap from the local pronoun
 * table. The base address is a shared static read anew for each request, so changing it affects
 * later calls of every instance.
 */
#include "morphology_service.h"

#include "base/plain_http.h"
#include "domain/morphology/pronoun_declension_data.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QUrl>

namespace {
const QString morphologyServiceTag = QStringLiteral("MorphologyService");
const QString npro = QStringLiteral("NPRO");

// An unset or blank variable gives the default. Trailing slashes go because urlFor() adds its own
// "/api/morph/": a value ending in "//" loses both.
QString configuredBaseUrl()
{
    const QByteArray value = qgetenv("QUEYAN_MORPHOLOGY_BASE_URL").trimmed();
    QString base = value.isEmpty() ? QStringLiteral("https://morph.queyan.example") : QString::fromUtf8(value);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// What each operation logs. An empty label: no line before the request and
// none on success.
struct Operation
{
    // A bare pointer that is read again after the request has been awaited, so it must point to
    // text that lives that long, such as a literal.
    const char *path = "";
    const char *name = ""; // of the error lines' section tag
    QString label = {};
    // Starts the line for a status other than 200; `exception` starts the one for no answer,
    // unreadable JSON or a rejected record.
    QString failure = {};
    QString exception = {};
    // Logs the record's own `input` on success instead of the word asked for, where the record
    // type has such a member.
    bool successShowsInput = true;
    bool failureShowsBody = false;
    bool toasts = false;
};

// Every value fully percent-encoded, so "+", "&" and "#" arrive as typed.
QUrl urlFor(const char *path, const QString &word, const QString &language, const std::optional<QString> &pos)
{
    // The word "a+b" in "ru" becomes "word=a%2Bb&language=ru". Without a part of speech the "pos"
    // key is left out altogether, while an empty one is sent as "&pos=".
    QByteArray query = "word=" + QUrl::toPercentEncoding(word) + "&language=" + QUrl::toPercentEncoding(language);
    if (pos)
        query += "&pos=" + QUrl::toPercentEncoding(*pos);
    QUrl url(MorphologyService::baseUrl + u"/api/morph/" + QLatin1StringView(path));
    // The query is pure ASCII once encoded, so Latin-1 loses nothing. Strict mode takes it as
    // already encoded and does not try to repair it.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// The arguments are taken by value because the coroutine outlives the caller's expressions while
// it waits; references could dangle after the await. A null result covers every failure, and the
// reason is found only in the log.
template<class R>
QCoro::Task<Shared<R>> request(Operation operation, QString word, QString language,
                               std::optional<QString> pos = std::nullopt)
{
    if (!operation.label.isEmpty())
        LogUtils::printLog(morphologyServiceTag, operation.label + u"请求: " + word + u" (" + language + u")");
    const HttpAnswer answer =
        co_await PlainHttp::get(urlFor(operation.path, word, language, pos), MorphologyService::timeoutMs,
                                PlainHttp::TimeLimit::Exchange);
    // Filled by the two paths that reach the end of the function: no answer, or an answer that
    // could not be read. A status other than 200 returns earlier, with its own line and toast and
    // no stack.
    QString exception = {};
    if (!answer.answered()) {
        exception = answer.statusText.isEmpty() ? QStringLiteral("网络错误") : answer.statusText;
    } else if (!answer.hasStatus(200)) {
        QString line = operation.failure + answer.statusCodeText();
        if (operation.failureShowsBody)
            line += u" - " + LogUtils::headOf(answer.bodyText(), 500);
        LogUtils::printLog(morphologyServiceTag, line);
        if (operation.toasts)
            ToastUtils::showError(QStringLiteral("形态学分析服务暂时不可用"));
        co_return {};
    } else {
        // Decoding and the record's reader share one handler. It keeps only the message, so that a
        // bad body ends in the same log line and toast as a lost connection.
        try {
            const DecodedJson decoded = decodeJson(answer.bodyBytes, JsonBounds::noSizeBound);
            if (!decoded)
                throw MorphologyReadError(decoded.error().toStdString());
            const Json &body = decoded.value;
            // Checked before the reader runs, so an answer such as "[]" or "null" is reported as a
            // read error.
            if (!body.is_object())
                throw MorphologyReadError("the answer is not a JSON object");
            Shared<R> record = std::make_shared<const R>(R::fromJson(body));
            if (!operation.label.isEmpty()) {
                QString subject = word;
                // Decided at compile time: a record type without `input` still compiles, and the
                // log then names the word asked for.
                if constexpr (requires { record->input; })
                    if (operation.successShowsInput)
                        subject = record->input;
                LogUtils::printLog(morphologyServiceTag, operation.label + u"成功: " + subject);
            }
            co_return record;
        } catch (const std::exception &error) {
            exception = QString::fromUtf8(error.what());
        }
    }
    LogUtils::printErrorStack(operation.exception + exception, LogUtils::currentStack(),
                              morphologyServiceTag + u'.' + QLatin1StringView(operation.name));
    if (operation.toasts)
        ToastUtils::showError(QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请稍后重试"));
    co_return {};
}
} // namespace

// The environment is read once, during static initialization; setting the variable later has no
// effect, but assigning to this member does.
QString MorphologyService::baseUrl = configuredBaseUrl();

Shared<SmartAnalysisResult> MorphologyService::withPronounDeclension(Shared<SmartAnalysisResult> result,
                                                                     const QString &word)
{
    // The null test must come first, as the others look into the record. A declension the server
    // did send is never replaced.
    if (!result || result->primaryPos != npro || result->analysis->comprehensiveChanges->nounDeclension)
        return result;
    LogUtils::printLog(morphologyServiceTag, QStringLiteral("检测到代词但缺少变格数据，尝试使用本地备用数据"));
    Shared<DeclensionResult> table = PronounDeclensionData::getDeclension(word);
    if (!table)
        return result;
    LogUtils::printLog(morphologyServiceTag, u"使用本地代词数据补充变格信息: " + word);
    // The record is constant, so the table is added through withChanges() and its result is
    // returned instead. The lambda moves `table` away, so it may run only once.
    return MorphologyRecords::withChanges(*result, [&](ComprehensiveChangesData &changes) {
        changes.nounDeclension = std::move(table);
    });
}

QCoro::Task<Shared<SmartAnalysisResult>> MorphologyService::smartAnalysis(QString word, QString language) const
{
    // `word` is passed as a copy, not moved, because the table lookup after the await still needs
    // it. A failed request arrives there as null and passes through unchanged.
    Shared<SmartAnalysisResult> result = co_await request<SmartAnalysisResult>(
        {.path = "smart-analysis", .name = "smartAnalysis", .label = u"智能分析"_qs, .failure = u"智能分析失败: "_qs,
         .exception = u"智能分析异常: "_qs, .toasts = true},
        word, language);
    co_return withPronounDeclension(std::move(result), word);
}

QCoro::Task<Shared<DeclensionResult>> MorphologyService::declension(QString word, QString language,
                                                                    std::optional<QString> pos) const
{
    Shared<DeclensionResult> result = co_await request<DeclensionResult>(
        {.path = "declension", .name = "declension", .label = u"变格分析"_qs, .failure = u"变格分析失败: "_qs,
         .exception = u"名词变格异常: "_qs, .successShowsInput = false, .failureShowsBody = true}, word,
        language, pos);
    // An answer wins over the table. After a failure, "NOUN" returns null here, while no part of
    // speech or "NPRO" goes on to the lookup, which may itself find nothing and yield null.
    if (result || (pos && *pos != npro))
        co_return result;
    Shared<DeclensionResult> table = PronounDeclensionData::getDeclension(word);
    if (table)
        LogUtils::printLog(morphologyServiceTag, u"使用本地代词数据: " + word);
    co_return table;
}

QCoro::Task<Shared<AdjectiveDeclensionResult>> MorphologyService::adjectiveDeclension(QString word,
                                                                                      QString language) const
{
    // Hands on the task of request() without being a coroutine itself; the arguments are already
    // copied for it, so nothing here has to outlive the call.
    return request<AdjectiveDeclensionResult>(
        {.path = "adjective-declension", .name = "adjectiveDeclension", .failure = u"形容词变格失败: "_qs,
         .exception = u"形容词变格异常: "_qs}, word,
        language);
}

QCoro::Task<Shared<VerbConjugationResult>> MorphologyService::verbConjugation(QString word, QString language) const
{
    return request<VerbConjugationResult>(
        {.path = "verb-conjugation", .name = "verbConjugation", .failure = u"动词变位失败: "_qs,
         .exception = u"动词变位异常: "_qs}, word, language);
}

QCoro::Task<Shared<RootAspectAnalysisResult>> MorphologyService::rootAspectAnalysis(QString word,
                                                                                    QString language) const
{
    return request<RootAspectAnalysisResult>({.path = "root-aspect-analysis", .name = "rootAspectAnalysis", .label = u"词根体分析"_qs,
                                              .failure = u"词根体分析失败: "_qs, .exception = u"词根体分析异常: "_qs},
                                             word, language);
}

QCoro::Task<Shared<ComprehensiveChangesResult>> MorphologyService::comprehensiveChanges(QString word) const
{
    return request<ComprehensiveChangesResult>(
        {.path = "comprehensive-changes", .name = "comprehensiveChanges", .failure = u"全面变化失败: "_qs,
         .exception = u"全面变化异常: "_qs}, word,
        u"ru"_qs);
}

QCoro::Task<Shared<SpellCheckResult>> MorphologyService::spellCheck(QString word, QString language) const
{
    return request<SpellCheckResult>({.path = "spell-check", .name = "spellCheck", .failure = u"拼写检查失败: "_qs, .exception = u"拼写检查异常: "_qs},
                                     word, language);
}
