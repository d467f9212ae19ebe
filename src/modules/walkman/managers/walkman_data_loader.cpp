/*
 * Turns a chosen book, learning mode and source into study-plan requests and hands the words to
 * the owner batch by batch through hooks. The entry points settle what to play and end in
 * loadWords, which starts paging afresh; checkPreload then leads to loadNextPage. The pager is the
 * shared state: a load takes a request from it, waits in fetch, and uses the answer only if that
 * request is still current. The owner keeps the words, and only counts stay here. Preloading
 * speech runs apart from paging.
 */
#include "walkman_data_loader.h"

#include "base/http_utils.h"
#include "domain/learning/learning_goal_service.h"
#include "speech/speech_port.h"
#include "domain/learning/study_plan_api.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString walkmanLoaderTag = QStringLiteral("WalkmanDataLoader");

void loaderLog(const QString &message)
{
    LogUtils::printLog(walkmanLoaderTag, message);
}
} // namespace

// Any hook may be left empty, as each is tested before its call.
WalkmanDataLoader::WalkmanDataLoader(HttpUtils *http, WalkmanLoaderHooks hooks, std::shared_ptr<SpeechPort> speech,
                                     QObject *parent)
    : QObject(parent),
      m_http(http ? http : HttpUtils::instance()),
      m_hooks(std::move(hooks)),
      m_speech(speech ? std::move(speech) : SpeechPort::app())
{
}

WalkmanDataLoader::~WalkmanDataLoader() = default;

// Runs `change` on the pager and tells when what shows of it moved.
template<typename Change>
auto WalkmanDataLoader::page(Change change)
{
    // Both answers are read before and after the change, so one change sends at most one signal.
    const bool more = hasMoreData();
    const bool next = isLoadingNextPage();
    auto result = change(m_pager);
    if (more != hasMoreData() || next != isLoadingNextPage())
        Q_EMIT pagingChanged();
    return result;
}

QString WalkmanDataLoader::loadLabel() const
{
    return LearningModes::displayName(m_learningMode) + Walkman::sourceLabel(m_dataSource);
}

// False, with book, mode and source untouched, when the result has no book id. A closed sheet's
// invalid value ends up here too, since it converts to an empty map.
bool WalkmanDataLoader::takeChoice(const QVariant &result)
{
    // The sheet's map, which comes back through QML as a script value; a mode
    // or source it leaves out is the sheet's default.
    const QVariantMap choice = result.toMap();
    const QString bookId = choice.value(QStringLiteral("bookId")).toString();
    if (bookId.isEmpty())
        return false;
    m_bookId = bookId;
    m_bookName = choice.value(QStringLiteral("bookName")).toString();
    m_learningMode = LearningModes::fromName(choice.value(QStringLiteral("learningMode")).toString())
                         .value_or(LearningMode::traditional);
    m_dataSource = DataSources::fromName(choice.value(QStringLiteral("dataSource")).toString())
                       .value_or(DataSourceType::newWords);
    return true;
}

QCoro::Task<> WalkmanDataLoader::initDataFlow(QVariant routeArguments)
{
    const QVariantMap arguments = routeArguments.toMap();
    // A map without "bookId" clears the book kept before, which leads to the selector below;
    // arguments of another type leave it as it is.
    if (routeArguments.typeId() == QMetaType::QVariantMap) {
        m_bookId = arguments.value(QStringLiteral("bookId")).toString();
        m_bookName = arguments.value(QStringLiteral("bookName")).toString();
    }
    const int goal = LearningGoalService::getDailyGoal();
    loaderLog(u"读取每日学习目标: " + QString::number(goal));
    // A goal of 0 or less gives 20, which also keeps the modulo in checkPreload from dividing by
    // zero.
    m_pageSize = goal > 0 ? goal : fallbackPageSize;
    // The loader may be destroyed while the sheet is open, so no member is touched after the wait
    // until this guard is checked.
    QPointer self = this;
    if (m_bookId.isEmpty() && m_hooks.chooseBook) {
        const QVariant chosen = co_await m_hooks.chooseBook();
        if (!self)
            co_return;
        takeChoice(chosen);
    }
    if (m_bookId.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择词书"));
        co_return;
    }
    co_await loadWords();
}

QCoro::Task<> WalkmanDataLoader::openWordbookSelector()
{
    if (!m_hooks.chooseBook)
        co_return;
    QPointer self = this;
    const QVariant chosen = co_await m_hooks.chooseBook();
    // A closed sheet ends here, before sourceChanged, so the current list plays on.
    if (!self || !takeChoice(chosen))
        co_return;
    // Another book plays from its own start, never under the old one's index.
    if (m_hooks.sourceChanged)
        m_hooks.sourceChanged();
    co_await loadWords();
}

QCoro::Task<> WalkmanDataLoader::switchToReviewMode()
{
    m_dataSource = DataSourceType::review;
    if (m_hooks.sourceChanged)
        m_hooks.sourceChanged();
    co_await loadWords();
}

QCoro::Task<Result<WalkmanDataLoader::Batch>> WalkmanDataLoader::fetch(int pageNumber)
{
    if (!m_http)
        co_return Result<Batch>::failure(QStringLiteral("没有网络客户端"));
    const StudyPlanApi api(m_http);
    // Copied before the wait because another choice may rewrite the members meanwhile; the words
    // must carry the book and source they were requested for.
    const QString bookId = m_bookId;
    const QString bookName = m_bookName;
    const DataSourceType source = m_dataSource;
    const QString mode = LearningModes::wireName(m_learningMode);
    const ApiResult<TodayWordsPage> answer =
        co_await api.getWords(bookId, source == DataSourceType::review, mode, pageNumber, m_pageSize);
    const ApiOutcome outcome = answer.outcome();
    // No answer is not an empty day: the learner is told it failed.
    if (outcome == ApiOutcome::Network || outcome == ApiOutcome::Timeout || outcome == ApiOutcome::Server)
        co_return Result<Batch>::failure(answer.failureText(QStringLiteral("请求失败")));
    const TodayWordsPage page = answer.dataOr({});
    Batch batch;
    batch.total = page.total;
    batch.words.reserve(page.items.size());
    for (const TodayWordDto &word : page.items)
        batch.words.append(WalkmanWord::fromStudyPlan(word, source, bookId, bookName));
    co_return batch;
}

QCoro::Task<> WalkmanDataLoader::loadWords()
{
    // Starting over also outdates requests still on their way, so their words cannot join the new
    // list.
    const Pager::Request request = page([](Pager &pager) { return pager.first(); });
    m_held = 0;
    if (m_hooks.loadingChanged)
        m_hooks.loadingChanged(true);
    m_returnedNoWords = false;
    QPointer self = this;
    const auto ended = [this] {
        if (m_hooks.loadingChanged)
            m_hooks.loadingChanged(false);
    };
    if (m_bookId.isEmpty()) {
        loaderLog(QStringLiteral("加载单词失败: bookId 缺失"));
        ToastUtils::showError(QStringLiteral("加载失败，请重试"));
        page([&](Pager &pager) { return pager.failed(request); });
        ended();
        co_return;
    }
    const Result<Batch> words = co_await fetch(request.page);
    // An answer outdated by a newer load leaves without ended(): the loading state now belongs to
    // that load.
    if (!self || !m_pager.isCurrent(request))
        co_return;
    if (!words) {
        loaderLog(u"加载单词失败: " + words.error());
        ToastUtils::showError(QStringLiteral("加载失败，请重试"));
        // The 0 goes unread; page() stores the lambda's result in a variable, which void would not
        // allow.
        page([](Pager &pager) { pager.stop(); return 0; });
        ended();
        co_return;
    }
    m_totalCount = words.value().total;
    const QList<WalkmanWord> &batch = words.value().words;
    if (batch.isEmpty()) {
        m_returnedNoWords = true;
        // The plain false ends paging on an empty first batch, whatever total the server gave.
        page([&](Pager &pager) { return pager.taken(request, 0, 0, false); });
        if (m_dataSource == DataSourceType::newWords) {
            if (m_hooks.noNewWordsDue)
                m_hooks.noNewWordsDue();
        } else {
            ToastUtils::showWarning(QStringLiteral("暂无可复习的单词"));
        }
        ended();
        co_return;
    }
    // The owner skips words it already holds, so this can be less than the batch size. If 20
    // arrive, 18 are new and the total is 50, m_held becomes 18 and more are expected, as 18 < 50.
    const qsizetype added = m_hooks.wordsReceived ? m_hooks.wordsReceived(batch) : batch.size();
    m_held += added;
    const QString size = QString::number(batch.size());
    const QString total = QString::number(m_totalCount);
    page([&](Pager &pager) { return pager.taken(request, added, m_held, m_held < m_totalCount); });
    loaderLog(u"首次加载" + loadLabel() + u"成功: " + size + u'/' + total + u" 个");
    // Called after the pager took the batch, so the owner already sees the new paging state.
    if (m_hooks.firstBatchReady)
        m_hooks.firstBatchReady();
    ToastUtils::showSuccess(u"已加载 " + size + u" 个" + loadLabel() + u"/共 " + total);
    ended();
}

// A 0 also stands for a failed or outdated answer and for a batch without new words; the caller
// cannot tell these apart.
QCoro::Task<int> WalkmanDataLoader::loadNextPage()
{
    if (m_bookId.isEmpty())
        co_return 0;
    const std::optional<Pager::Request> request = page([](Pager &pager) { return pager.next(); });
    if (!request)
        co_return 0;
    QPointer self = this;
    const Result<Batch> words = co_await fetch(request->page);
    if (!self || !m_pager.isCurrent(*request))
        co_return 0;
    if (!words) {
        loaderLog(u"加载下一页失败: " + words.error());
        page([&](Pager &pager) { return pager.failed(*request); });
        co_return 0;
    }
    const QList<WalkmanWord> &batch = words.value().words;
    const int added = batch.isEmpty() || !m_hooks.wordsReceived ? 0 : m_hooks.wordsReceived(batch);
    m_held += added;
    // The total is still the one from the first batch. The pager gets `added` as well, because a
    // batch of known words leaves m_held below the total although nothing new is coming.
    page([&](Pager &pager) { return pager.taken(*request, added, m_held, m_held < m_totalCount); });
    if (batch.isEmpty()) {
        loaderLog(QStringLiteral("没有更多单词了"));
        co_return 0;
    }
    if (added == 0) {
        // The server sent what is held already: asking again would bring the same.
        loaderLog(QStringLiteral("没有新的单词，停止加载"));
        co_return 0;
    }
    if (!hasMoreData() && m_held < m_totalCount)
        loaderLog(u"已加载 " + QString::number(m_held) + u" 个单词，停止加载");
    loaderLog(u"加载下一页成功: 新增 " + QString::number(added) + u" 个，总共 " + QString::number(m_totalCount)
              + u" 个");
    co_return added;
}

bool WalkmanDataLoader::checkPreload(int currentIndex, int loadedCount)
{
    if (!m_pager.canLoadMore())
        return false;
    // Indexes count from 0, so with 20 words a batch this holds at 14, 34 and 54. A page size of
    // 14 or less never gives that remainder and relies on the second test: with 10 words loaded,
    // index 5 leaves 5 and asks.
    if (currentIndex % m_pageSize == preloadPosition) {
        loaderLog(QStringLiteral("到达第15个，预加载下一页"));
    } else if (const int left = loadedCount - currentIndex; left <= preloadRemaining) {
        loaderLog(u"剩余 " + QString::number(left) + u" 个单词，开始预加载下一页");
    } else {
        return false;
    }
    // Not awaited: the true below means asked for, not arrived. The count can be ignored because
    // the words reach the owner through wordsReceived.
    QCoro::connect(loadNextPage(), this, [](int) {});
    return true;
}

QList<QVariantMap> WalkmanDataLoader::speechItems(const QList<WalkmanWord> &words)
{
    QList<QVariantMap> items;
    // Empty texts are skipped, so a word gives between zero and four items.
    const auto add = [&items](const QString &text, const char *language) {
        if (!text.isEmpty())
            items.append({{QStringLiteral("text"), text}, {QStringLiteral("language"), QString::fromLatin1(language)}});
    };
    for (const WalkmanWord &word : words) {
        add(word.word, "ru");
        add(word.translation, "zh");
        add(word.examples, "ru");
        add(word.exampleTranslation, "zh");
    }
    return items;
}

void WalkmanDataLoader::startAudioPreloading(const QList<WalkmanWord> &words)
{
    if (words.isEmpty())
        return;
    loaderLog(QStringLiteral("开始预加载随身听音频数据"));
    // The minimum keeps first() within a list shorter than 12 words.
    const QList<QVariantMap> items = speechItems(words.first(std::min<qsizetype>(preloadedWords, words.size())));
    if (items.isEmpty())
        return;
    // The urgent count is in items, not words: with no text empty, 5 covers the first word's four
    // texts and the second word itself.
    m_speech->preloadLearningWords(items, preloadUrgent);
    loaderLog(u"预加载启动: " + QString::number(items.size()) + u" 个音频任务（前" + QString::number(preloadUrgent)
              + u"个高优先级）");
}

void WalkmanDataLoader::preloadNextWordAudio(const WalkmanWord &word)
{
    const QList<QVariantMap> items = speechItems({word});
    if (items.isEmpty())
        return;
    // All of this word's items are urgent, unlike those of the batch above.
    m_speech->preloadLearningWords(items, int(items.size()));
    loaderLog(u"动态预加载下一个单词: " + QString::number(items.size()) + u" 个音频任务");
}

void WalkmanDataLoader::dispose()
{
    // A load still waiting then fails isCurrent and leaves without calling another hook.
    page([](Pager &pager) { pager.stop(); return 0; });
}
