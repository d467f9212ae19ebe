/*
 * Keeps the state of the selector sheet and packs the learner's choice into a map that fromResult
 * can read back. onInit starts loading the books; the select methods change the mode and the
 * source, and choiceFor joins them with the book of one row.
 */
#include "wordbook_selector_controller.h"

#include "logging/log_utils.h"

#include <QPointer>

QVariantMap StudyPlanChoice::toMap() const
{
    return {
        {QStringLiteral("bookId"), bookId},
        {QStringLiteral("bookName"), bookName},
        {QStringLiteral("learningMode"), LearningModes::name(learningMode)},
        {QStringLiteral("dataSource"), DataSources::name(dataSource)},
    };
}

LearningLaunch StudyPlanChoice::launch() const
{
    return LearningLaunch{learningMode, bookId, dataSource == DataSourceType::review, {}};
}

std::optional<StudyPlanChoice> StudyPlanChoice::fromResult(const QVariant &result)
{
    const QVariantMap map = result.toMap();
    const std::optional<LearningMode> mode = LearningModes::fromName(map.value(QStringLiteral("learningMode")).toString());
    const std::optional<DataSourceType> source =
        DataSources::fromName(map.value(QStringLiteral("dataSource")).toString());
    // Both names must be known, or there is no choice. The book's id and name are not checked: a
    // map without them gives empty strings.
    if (!mode || !source)
        return std::nullopt;
    return StudyPlanChoice{map.value(QStringLiteral("bookId")).toString(),
                           map.value(QStringLiteral("bookName")).toString(), *mode, *source};
}

WordbookSelectorController::WordbookSelectorController(HttpUtils *http, QObject *parent)
    : Controller(parent), m_api(http)
{
}

void WordbookSelectorController::onInit()
{
    Controller::onInit();
    // The task is not awaited: it runs up to its first suspension here and goes on when the answer
    // comes.
    loadBooks();
}

QList<LearningModeChoice> WordbookSelectorController::modes()
{
    QList<LearningModeChoice> list;
    for (LearningMode mode : LearningModes::all())
        list.append({int(mode), LearningModes::displayName(mode)});
    return list;
}

void WordbookSelectorController::selectLearningMode(int mode)
{
    // learningMode() casts the index back to the enum without a check, so an index out of range
    // must be stopped here. The current mode then stays.
    if (mode >= 0 && mode < LearningModes::all().size())
        setSelectedModeIndex(mode);
}

void WordbookSelectorController::selectDataSource(int source)
{
    if (source == int(DataSourceType::newWords) || source == int(DataSourceType::review))
        setSelectedDataSourceIndex(source);
}

QVariant WordbookSelectorController::choiceFor(int row) const
{
    if (row < 0 || row >= m_books.items().size())
        return {};
    const WordbookBrief &book = m_books.at(row);
    return StudyPlanChoice{book.id, book.title, learningMode(), dataSource()}.toMap();
}

QCoro::Task<> WordbookSelectorController::loadBooks()
{
    // A call during a running load returns at once, so two answers never compete for m_books.
    if (isLoading())
        co_return;
    setIsLoading(true);
    QPointer self = this;
    const ApiResult<QList<WordbookBrief>> books = co_await m_api.getUserWordbooks();
    // The sheet may have closed and taken the controller with it during the wait, so no member may
    // be touched before this test.
    if (!self)
        co_return;
    // A failed request gives an empty list, which replaces the books loaded before.
    m_books.setItems(books.dataOr({}));
    setIsLoading(false);
}
