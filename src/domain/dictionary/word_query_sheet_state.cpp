/*
 * Turns a word into one of the view states and runs the asynchronous look-up behind them. A start
 * with a word and a tap both end in queryWord, which publishes the word, checks it and hands it to
 * lookUp. Each queryWord takes a new generation number, and lookUp publishes its answer only while
 * that number is current.
 */
#include "word_query_sheet_state.h"

#include "domain/dictionary/dictionary_service.h"
#include "domain/dictionary/query_input.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString wordQuerySheetStateTag = QStringLiteral("WordQueryBottomSheet");
} // namespace

WordQuerySheetState::WordQuerySheetState(QObject *parent, DictionaryService *service)
    : QObject(parent), m_service(service ? service : &DictionaryService::instance())
{ }

void WordQuerySheetState::start()
{
    if (word().isEmpty())
        return;
    LogUtils::printLog(wordQuerySheetStateTag, u"初始化后自动查询: " + word());
    // The word is read again when the timer fires, so a change made during the delay is what gets
    // looked up.
    Timers::after(startDelayMs, this, [this] { queryWord(word()); });
}

void WordQuerySheetState::onWordTap(const QString &text)
{
    LogUtils::printLog(wordQuerySheetStateTag, u"点击查询单词: " + text);
    queryWord(text);
}

void WordQuerySheetState::queryWord(const QString &text)
{
    LogUtils::printLog(wordQuerySheetStateTag, u"查询单词: " + text);
    // Raised before the validity check, so an invalid word also outdates a running look-up: with 1
    // in flight, an invalid tap makes it 2 and the answer to 1 is dropped.
    const quint64 generation = ++m_generation;
    setShownWord(text);
    setEntry({});
    const QString invalid = QueryInput::invalidInputMessage(text);
    if (!invalid.isEmpty()) {
        setMessage(invalid);
        setView(QStringLiteral("invalid"));
        return;
    }
    setMessage({});
    setView(QStringLiteral("querying"));
    lookUp(text.trimmed(), generation);
}

QCoro::Task<> WordQuerySheetState::lookUp(QString text, quint64 generation)
{
    QPointer self = this;
    const std::optional<DictionaryData> entry = co_await m_service->queryDictionaryByWord(text);
    // The guard is tested first, because m_generation is a member and must not be read once the
    // object is gone.
    if (!self || generation != m_generation)
        co_return;
    if (!entry) {
        setMessage(QString::fromUtf8(notFoundMessage));
        setView(QStringLiteral("failure"));
        co_return;
    }
    // Set before the view changes, so whoever reacts to "result" already finds the entry.
    setEntry(QVariant::fromValue(*entry));
    setView(QStringLiteral("result"));
}
