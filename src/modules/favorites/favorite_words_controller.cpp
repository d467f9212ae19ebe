/*
 * Drives the favourite words page. selectCategory and searchWords store their filter and start a
 * word load, which reads the filter back from the properties; a ticket lets only the newest load
 * fill m_words. Refilling m_words or m_categories emits countChanged, and that signal rebuilds the
 * chips, so the chip list is derived and is not edited directly. Deleting a word adjusts words,
 * category counts and the detail index locally, without a new request.
 */
#include "favorite_words_controller.h"

#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/favorites/favorite_word_service.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
const QString favoriteWordsControllerTag = QStringLiteral("FavoriteWordsController");
const QString categoryPage = QStringLiteral("qrc:/qt/qml/Queyan/Favorites/FavoriteCategoryManagementPage.qml");
} // namespace

FavoriteWordsController::FavoriteWordsController(QObject *parent) : BaseController(parent)
{
    // setItems tells countChanged on every refill, so the chips follow each one.
    connect(&m_words, &ListModelBase::countChanged, this, &FavoriteWordsController::rebuildChips);
    // The same index can point at another word, or at none, after a refill, so the current word is
    // announced again too.
    connect(&m_words, &ListModelBase::countChanged, this, &FavoriteWordsController::currentWordChanged);
    connect(&m_categories, &ListModelBase::countChanged, this, &FavoriteWordsController::rebuildChips);
}

void FavoriteWordsController::onInit()
{
    BaseController::onInit();
    loadData();
}

QCoro::Task<> FavoriteWordsController::loadData()
{
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first wait; awaiting them in turn doesn't serialise them.
    QCoro::Task<> categories = loadCategories();
    QCoro::Task<> words = loadFavoriteWords();
    co_await categories;
    co_await words;
}

QCoro::Task<> FavoriteWordsController::loadFavoriteWords()
{
    QPointer self = this;
    // Taken before the request goes out, so a later call makes this ticket stale. If category 3
    // and then category 5 is chosen and the answer for 3 arrives last, it is dropped.
    const NewestWins::Ticket load = m_wordLoad.next();
    setIsLoading(true);
    LogUtils::printLog(favoriteWordsControllerTag, QStringLiteral("开始加载收藏单词列表"));
    FavoriteWordService *service = FavoriteWordService::to();
    if (!service) {
        LogUtils::printLog(favoriteWordsControllerTag, QStringLiteral("加载收藏单词异常: 收藏服务未注册"));
        ToastUtils::showError(QStringLiteral("加载收藏单词失败，请稍后重试"));
        setIsLoading(false);
        co_return;
    }
    // Callers must set category and keyword before calling, since the filter is read here, once,
    // ahead of the wait.
    const int size = pageSize;
    const qint64 category = selectedCategoryId();
    const QString noType;
    const QString keyword = searchKeyword();
    const QList<FavoriteWordResponse> words = co_await service->getFavoriteWords(size, category, noType, keyword);
    // Only the latest load's answer stands: an older one is for another filter.
    if (!self || !m_wordLoad.isCurrent(load))
        co_return;
    m_words.setItems(words);
    LogUtils::printLog(favoriteWordsControllerTag, u"加载收藏单词成功: " + QString::number(words.size()) + u" 个");
    // A superseded load returns above without reaching this, so the busy flag stays up for the
    // newer load to clear.
    setIsLoading(false);
}

QCoro::Task<> FavoriteWordsController::loadCategories()
{
    QPointer self = this;
    LogUtils::printLog(favoriteWordsControllerTag, QStringLiteral("开始加载收藏分类列表"));
    FavoriteWordService *service = FavoriteWordService::to();
    if (!service) {
        LogUtils::printLog(favoriteWordsControllerTag, QStringLiteral("加载收藏分类异常: 收藏服务未注册"));
        co_return;
    }
    FavoriteCategoryList *list = co_await service->getFavoriteCategories();
    if (!self || !list)
        co_return;
    m_categories.setItems(list->items());
    LogUtils::printLog(
        favoriteWordsControllerTag, u"加载收藏分类成功: " + QString::number(m_categories.count()) + u" 个");
}

QCoro::Task<bool> FavoriteWordsController::deleteFavoriteWord(qint64 favoriteId)
{
    QPointer self = this;
    LogUtils::printLog(favoriteWordsControllerTag, u"开始删除收藏单词: " + QString::number(favoriteId));
    FavoriteWordService *service = FavoriteWordService::to();
    bool removed = false;
    if (service)
        removed = co_await service->unfavoriteWord(favoriteId);
    if (!self)
        co_return removed;
    if (!removed) {
        LogUtils::printLog(favoriteWordsControllerTag, u"删除收藏单词失败: " + QString::number(favoriteId));
        co_return false;
    }
    // The other words keep their place under the detail pane's index; each
    // removed word's category loses one from the server's count (the loaded
    // words are only one filter's first page).
    QList<FavoriteWordResponse> kept;
    // Maps category id to the number of rows removed from it. value() yields 0 for a category that
    // isn't in the map, so its count is left alone below.
    QHash<qint64, qint64> removedPerCategory;
    int index = currentWordIndex();
    for (int i = 0; i < m_words.count(); ++i) {
        const FavoriteWordResponse &word = m_words.at(i);
        if (word.id != favoriteId) {
            kept.append(word);
            continue;
        }
        removedPerCategory[word.categoryId] += 1;
        // Each removed row above the shown one shifts it up by one: with index 5 and row 2
        // removed, index 4 holds the same word. The test uses the property, which keeps its old
        // value until the loop is done.
        if (i < currentWordIndex())
            --index;
    }
    // This emits currentWordChanged while the index is still the old one; the range check in
    // getCurrentWord covers an index now past the end.
    m_words.setItems(kept);
    QList<FavoriteCategoryResponse> categories = m_categories.items();
    for (FavoriteCategoryResponse &category : categories)
        category.wordCount = qMax<qint64>(0, category.wordCount - removedPerCategory.value(category.id));
    // The refill also rebuilds the chips, which hold copies of the categories and would otherwise
    // show the old counts.
    m_categories.setItems(categories);
    // Removing the shown last word moves to the new last one: of three words with index 2, two
    // remain and qMin(2, 1) gives 1. An index of -1, meaning no word chosen, stays -1.
    setCurrentWordIndex(kept.isEmpty() ? -1 : qMin(index, int(kept.size()) - 1));
    LogUtils::printLog(favoriteWordsControllerTag, u"删除收藏单词成功: " + QString::number(favoriteId));
    co_return true;
}

QCoro::Task<bool> FavoriteWordsController::deleteFromDialog(qint64 favoriteId)
{
    const bool removed = co_await deleteFavoriteWord(favoriteId);
    if (removed)
        ToastUtils::showSuccess(QStringLiteral("已从收藏中删除"));
    else
        ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
    co_return removed;
}

void FavoriteWordsController::selectCategory(qint64 categoryId)
{
    // Any negative id is folded into the one value for "no filter", so comparisons with
    // allCategories hold.
    setSelectedCategoryId(categoryId < 0 ? allCategories : categoryId);
    rebuildChips();
    loadFavoriteWords();
}

void FavoriteWordsController::tapChip(qint64 chipId)
{
    if (chipId == allCategories || isChipSelected(chipId))
        selectCategory(allCategories);
    else
        selectCategory(chipId);
}

bool FavoriteWordsController::isChipSelected(qint64 chipId) const
{
    return chipId == selectedCategoryId();
}

void FavoriteWordsController::searchWords(const QString &keyword)
{
    // An empty keyword can be stored through this method, while submitSearch refuses blank text
    // and so can't clear a search.
    setSearchKeyword(keyword);
    loadFavoriteWords();
}

bool FavoriteWordsController::submitSearch(const QString &text)
{
    const QString keyword = text.trimmed();
    if (keyword.isEmpty())
        return false;
    searchWords(keyword);
    return true;
}

void FavoriteWordsController::setCurrentWordIndex(int index)
{
    setCurrentIndexValue(index);
    // Emitted even when the index number is unchanged, because after a removal the same position
    // can hold a different word.
    Q_EMIT currentWordChanged();
}

std::optional<FavoriteWordResponse> FavoriteWordsController::getCurrentWord() const
{
    const int index = currentWordIndex();
    if (index < 0 || index >= m_words.count())
        return std::nullopt;
    return m_words.at(index);
}

QVariant FavoriteWordsController::currentWordValue() const
{
    const std::optional<FavoriteWordResponse> word = getCurrentWord();
    // An invalid QVariant reaches QML as undefined, which bindings can test for.
    return word ? QVariant::fromValue(*word) : QVariant();
}

void FavoriteWordsController::openCategoryManagement()
{
    // The controller is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, whereas captures would die with this temporary lambda at the first
    // suspension.
    [](QPointer<FavoriteWordsController> self) -> QCoro::Task<> {
        const QUrl page(categoryPage);
        const QVariantMap properties;
        const PageTransition::Kind transition = PageTransition::Default;
        // Once the push task completes the categories are fetched again, since the management page
        // edits a list of its own.
        co_await Navigation::instance().push(page, properties, transition);
        if (self)
            co_await self->loadCategories();
    }(this);
}

void FavoriteWordsController::playPronunciation(const QString &word)
{
    if (word.trimmed().isEmpty())
        return;
    [](QString word) -> QCoro::Task<> {
        // A single Cyrillic letter is enough to choose "ru"; everything else, Latin text included,
        // is spoken as "zh".
        static const QRegularExpression ruzezon(QStringLiteral("[а-яА-ЯёЁ]"));
        const QString language = word.contains(ruzezon) ? QStringLiteral("ru") : QStringLiteral("zh");
        const bool started = co_await SpeechPort::app()->speak(word, language);
        if (!started)
            ToastUtils::showError(u"无法播放: " + word);
    }(word);
}

void FavoriteWordsController::openWordQuery(const QString &word)
{
    WordQueryBottomSheetManager::openWordQueryBottomSheet(word);
}

QString FavoriteWordsController::formatDateTime(const QDateTime &createdAt) const
{
    // The clock is read only here; dateLabel gets both times as arguments, so a fixed "now" can be
    // passed to it.
    return dateLabel(createdAt, Clock::current().now());
}

QString FavoriteWordsController::dateLabel(const QDateTime &createdAt, const QDateTime &now)
{
    // Counts full 24-hour spans, not calendar dates: 23 hours ago gives 0, 47 hours gives 1.
    // Division truncates toward zero, so a time less than a day ahead also gives 0; one further
    // ahead turns negative and falls through to the plain date, as do 7 days and more.
    const qint64 days = createdAt.msecsTo(now) / (24 * 3600 * 1000);
    const QDateTime local = createdAt.toLocalTime();
    // A time ahead of the clock counts as today only within the day.
    if (days == 0)
        return u"今天 " + local.toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return QStringLiteral("昨天");
    if (days > 1 && days < 7)
        return QString::number(days) + u"天前";
    return local.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FavoriteWordsController::sourceLabel(const QString &wordType)
{
    if (wordType == u"dictionary_cache")
        return QStringLiteral("词典查询");
    if (wordType == u"russian_word")
        return QStringLiteral("单词学习");
    if (wordType.isEmpty())
        return QStringLiteral("手动收藏");
    // An unknown type is shown as it stands.
    return wordType;
}

void FavoriteWordsController::rebuildChips()
{
    // Without categories there is no chip row at all, not even "全部". The inner check avoids a
    // refill when it is already empty.
    if (m_categories.count() == 0) {
        if (m_chips.count() > 0)
            m_chips.setItems({});
        return;
    }
    FavoriteCategoryResponse all;
    all.id = allCategories;
    all.categoryName = QStringLiteral("全部");
    all.description = QStringLiteral("显示所有收藏");
    all.wordCount = m_words.count();
    // "全部" goes first, and its id equals the default selection, so isChipSelected treats it like
    // any other chip.
    QList<FavoriteCategoryResponse> chips{all};
    chips.append(m_categories.items());
    m_chips.setItems(chips);
}
