/*
 * Drives a word lookup through the views "invalid", "querying", "result" and "failure". start()
 * and onWordTap() both lead to queryWord(), which checks the input, resets what is shown and
 * starts the asynchronous lookUp(). Each query takes a new m_generation, and only the answer to
 * the newest one may change the view.
 */
#include "word_query_sheet_state.h"

#include "base/text_script.h"
#include "framework/clock.h"
#include "global/dictionary/dictionary_service.h"
#include "logging/log_utils.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
const QString tag = QStringLiteral("WordQueryBottomSheet");
} // namespace

WordQuerySheetState::WordQuerySheetState(QObject *parent, DictionaryService *service)
    : QObject(parent), m_service(service ? service : &DictionaryService::instance())
{ }

// Returns an empty string when the text may be looked up, otherwise the message to show.
QString WordQuerySheetState::invalidInputMessage(const QString &text)
{
    static const QRegularExpression latin(QStringLiteral("^[a-zA-Z\\s\\-,.!?;:]+$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("请输入查询内容");
    const bool chinese = TextScript::containsBasicIdeograph(trimmed);
    const bool isRuzezon = TextScript::containsRuzezonLetter(trimmed);
    // Exactly one of the two scripts is present, which is enough: Latin letters or digits beside
    // it are not rejected. Past this point both flags are equal, so chinese alone tells "both"
    // from "neither".
    if (chinese != isRuzezon)
        return {};
    if (chinese)
        return QStringLiteral("不能同时输入中文和俄语\n请只输入中文或只输入俄语");
    if (latin.match(trimmed).hasMatch())
        return QStringLiteral("检测到拼音输入\n请选择中文后再搜索");
    return QStringLiteral("请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号");
}

void WordQuerySheetState::start()
{
    if (word().isEmpty())
        return;
    LogUtils::printLog(tag, u"初始化后自动查询: " + word());
    // word() is read again when the timer fires, so a word changed during the delay is the one
    // queried.
    Timers::after(startDelayMs, this, [this] { queryWord(word()); });
}

void WordQuerySheetState::onWordTap(const QString &text)
{
    LogUtils::printLog(tag, u"点击查询单词: " + text);
    queryWord(text);
}

void WordQuerySheetState::queryWord(const QString &text)
{
    LogUtils::printLog(tag, u"查询单词: " + text);
    // Raised for invalid input too, so an earlier lookup still under way cannot replace the
    // "invalid" view.
    const quint64 generation = ++m_generation;
    setShownWord(text);
    setEntry({});
    const QString invalid = invalidInputMessage(text);
    if (!invalid.isEmpty()) {
        setMessage(invalid);
        setView(QStringLiteral("invalid"));
        return;
    }
    setMessage({});
    setView(QStringLiteral("querying"));
    lookUp(text.trimmed(), generation);
}

// Takes the text by value because the coroutine outlives the caller's temporary.
QCoro::Task<> WordQuerySheetState::lookUp(QString text, quint64 generation)
{
    QPointer self = this;
    const std::optional<DictionaryData> entry = co_await m_service->queryDictionaryByWord(text);
    // If query 1 answers after query 2 began, 1 != 2 and its answer is dropped. self is tested
    // first, since m_generation cannot be read from a destroyed object.
    if (!self || generation != m_generation)
        co_return;
    if (!entry) {
        setMessage(QString::fromUtf8(notFoundMessage));
        setView(QStringLiteral("failure"));
        co_return;
    }
    // Set before the view changes, so whatever reacts to "result" finds the entry in place.
    setEntry(QVariant::fromValue(*entry));
    setView(QStringLiteral("result"));
}
