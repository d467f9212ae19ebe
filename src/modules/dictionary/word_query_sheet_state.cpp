/*
 * Drives the word-query sheet over the shared dictionary controller. start attaches the controller
 * and looks up the initial word; queryWord checks the text and hands it to lookUp, which waits for
 * the controller and records a failure. The view name is not set along the way but derived in
 * updateView from the word, the message, m_failed and the controller's state, so a change to one
 * of these must be followed by updateView.
 */
#include "word_query_sheet_state.h"

#include "domain/dictionary/query_input.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/dictionary/dictionary_controller.h"

namespace {
const QString wordQuerySheetStateTag = QStringLiteral("WordQueryBottomSheet");

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

WordQuerySheetState::WordQuerySheetState(QObject *parent) : QObject(parent)
{
    connect(this, &WordQuerySheetState::wordChanged, this, &WordQuerySheetState::updateView);
}

void WordQuerySheetState::start()
{
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("开始初始化控制器"));
    // The sheet's bindings registered one when the dictionary had none yet.
    DictionaryController *shared = Registry::instance().find<DictionaryController>();
    if (!shared) {
        LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("初始化失败: 词典控制器未注册"));
        return;
    }
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("使用已存在的词典控制器"));
    useController(shared);
    // Needed before the calls below: until it is set, updateView reports "initializing" and
    // queryWord returns at once.
    setIsControllerReady(true);
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("控制器初始化完成"));
    updateView();
    if (word().isEmpty())
        return;
    LogUtils::printLog(wordQuerySheetStateTag, u"初始化后自动查询: " + word());
    // The word is read when the timer fires, so one changed during the delay is the one looked up.
    Timers::after(startDelayMs, this, [this] { queryWord(word()); });
}

void WordQuerySheetState::useController(DictionaryController *controller)
{
    // Drops the old connections first, so attaching the same controller again does not run
    // updateView twice per signal.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        for (auto changed : {&DictionaryController::isSearchingChanged,
                             &DictionaryController::showingSearchSuggestionsChanged,
                             &DictionaryController::searchQueryChanged})
            connect(controller, changed, this, &WordQuerySheetState::updateView);
        connect(controller, &DictionaryController::dictionaryDataChanged, this, &WordQuerySheetState::updateView);
    }
    Q_EMIT controllerChanged();
}

void WordQuerySheetState::onWordTap(const QString &text)
{
    LogUtils::printLog(wordQuerySheetStateTag, u"点击查询单词: " + text);
    queryWord(text);
}

void WordQuerySheetState::queryWord(const QString &text)
{
    if (!isControllerReady() || !m_controller)
        return;
    LogUtils::printLog(wordQuerySheetStateTag, u"查询单词: " + text);
    // Taken before the text is checked, so even a refused word stops an older look-up from
    // reporting its failure.
    const NewestWins::Ticket generation = m_generation.next();
    // Must be cleared before the new message: a message with m_failed set means "not found",
    // without it "invalid input".
    m_failed = false;
    setShownWord(text);
    // The controller would only say so in a toast; the sheet says it in place.
    setMessage(QueryInput::invalidInputMessage(text));
    if (!message().isEmpty()) {
        updateView();
        return;
    }
    // Not awaited: it runs up to its first wait and then returns here, while the rest follows when
    // the controller answers.
    lookUp(text, generation);
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("已调用词典控制器查询方法"));
    Timers::after(firstDebugMs, this, [this] { debugControllerState(); });
    Timers::after(secondDebugMs, this, [this] { debugControllerState(); });
}

QCoro::Task<> WordQuerySheetState::lookUp(QString text, quint64 generation)
{
    QPointer self = this;
    // The controller may go away during the wait as well, so it gets its own guard.
    QPointer controller = m_controller;
    updateView();
    co_await controller->queryContent(text);
    if (!self || !m_generation.isCurrent(generation) || !controller)
        co_return;
    // A later look-up (here or on the dictionary tab) that still runs decides.
    if (!controller->hasDictionaryData() && !controller->isSearching()) {
        // A query that ended in suggestions also gets here, having no data, but updateView tests
        // for suggestions before failure and shows "matches".
        m_failed = true;
        setMessage(QString::fromUtf8(notFoundMessage));
    }
    updateView();
}

void WordQuerySheetState::updateView()
{
    // The order of the tests decides. Invalid input comes first because the controller may still
    // hold an earlier word's data, and a running search hides old results. Data comes before
    // failure, so a result fetched later on the dictionary tab replaces the failure view. A word
    // with neither data nor failure counts as still querying, which covers the moment before the
    // controller starts searching.
    const DictionaryController *c = m_controller;
    if (!isControllerReady() || !c)
        setView(QStringLiteral("initializing"));
    else if (!message().isEmpty() && !m_failed)
        setView(QStringLiteral("invalid"));
    else if (c->isSearching())
        setView(QStringLiteral("querying"));
    else if (c->showingSearchSuggestions())
        setView(QStringLiteral("matches"));
    else if (c->hasDictionaryData())
        setView(QStringLiteral("result"));
    else if (m_failed)
        setView(QStringLiteral("failure"));
    else if (word().isEmpty() && c->searchQuery().isEmpty())
        setView(QStringLiteral("initial"));
    else if (!word().isEmpty())
        setView(QStringLiteral("querying"));
    else
        setView(QStringLiteral("noResult"));
}

void WordQuerySheetState::debugControllerState() const
{
    const DictionaryController *c = m_controller;
    if (!c)
        return;
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("=== 控制器状态调试 ==="));
    LogUtils::printLog(wordQuerySheetStateTag, u"isSearching: " + flag(c->isSearching()));
    LogUtils::printLog(wordQuerySheetStateTag, u"showingSearchResults: " + flag(c->showingSearchSuggestions()));
    LogUtils::printLog(wordQuerySheetStateTag, u"dictionaryData: " + (c->hasDictionaryData() ? u"有数据"_qs : u"无数据"_qs));
    LogUtils::printLog(wordQuerySheetStateTag, u"searchQuery: " + c->searchQuery());
    LogUtils::printLog(wordQuerySheetStateTag, QStringLiteral("=== 调试结束 ==="));
}
