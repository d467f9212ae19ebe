#pragma once

#include "domain/learning/learning_mode.h"
#include "domain/learning/study_plan_api.h"
#include "framework/pager.h"
#include "modules/walkman/models/walkman_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class HttpUtils;
class SpeechPort;

// What the loader needs from outside and tells its owner.
struct WalkmanLoaderHooks
{
    // The word-book selector sheet's result (an invalid value when closed).
    std::function<QCoro::Task<QVariant>()> chooseBook;
    // A batch arrived: the owner keeps the words it does not hold yet and
    // says how many that were.
    std::function<int(const QList<WalkmanWord> &)> wordsReceived;
    // Another book or source: the owner stops and empties its list.
    std::function<void()> sourceChanged;
    std::function<void(bool)> loadingChanged;
    // No new words are due today: the owner offers the review words.
    std::function<void()> noNewWordsDue;
    std::function<void()> firstBatchReady;
};

// Which book, mode and source the walkman plays, and its words batch by
// batch from the study plan. The request has no page: the server may send
// words again, so paging ends when a batch brings nothing new.
class WalkmanDataLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int fallbackPageSize = 20;
    static constexpr int preloadPosition = 14; // the fifteenth word of a batch
    static constexpr int preloadRemaining = 5;
    static constexpr int preloadedWords = 12;
    static constexpr int preloadUrgent = 5;
    // The word picker asks for the next batch this close to its list's end.
    static constexpr double pickerDistance = 120;

    // `http` defaults to the shared client, `speech` to the app's preloader.
    WalkmanDataLoader(HttpUtils *http, WalkmanLoaderHooks hooks, std::shared_ptr<SpeechPort> speech = {},
                      QObject *parent = nullptr);
    ~WalkmanDataLoader() override;

    // Takes "bookId" and "bookName" from the route's arguments, else asks
    // for a book; then loads its first batch.
    QCoro::Task<> initDataFlow(QVariant routeArguments);
    QCoro::Task<> openWordbookSelector();
    QCoro::Task<> loadWords();
    // The number of words the batch added (0 when none was asked for).
    QCoro::Task<int> loadNextPage();
    // Whether the next batch was asked for.
    bool checkPreload(int currentIndex, int loadedCount);
    QCoro::Task<> switchToReviewMode();
    void startAudioPreloading(const QList<WalkmanWord> &words);
    void preloadNextWordAudio(const WalkmanWord &word);
    // Answers still on their way are dropped.
    void dispose();

    // {"text", "language"} of each non-empty text of the words, in order.
    static QList<QVariantMap> speechItems(const QList<WalkmanWord> &words);

    const QString &bookId() const { return m_bookId; }
    const QString &bookName() const { return m_bookName; }
    LearningMode learningMode() const { return m_learningMode; }
    DataSourceType dataSource() const { return m_dataSource; }
    int currentPage() const { return m_pager.page(); }
    int pageSize() const { return m_pageSize; }
    qint64 totalCount() const { return m_totalCount; }
    bool hasMoreData() const { return m_pager.hasMore(); }
    // A list scrolled to `position` of `extent` wants the next batch now.
    bool wantsMore(double position, double extent) const { return m_pager.wantsMore(position, extent); }
    // A batch after the first is on its way.
    bool isLoadingNextPage() const { return m_pager.loading() && m_pager.page() > 0; }
    // The book's last load was answered, with no words (not a failure).
    bool returnedNoWords() const { return m_returnedNoWords; }

Q_SIGNALS:
    void pagingChanged();

private:
    struct Batch
    {
        qint64 total = 0;
        QList<WalkmanWord> words;
    };
    // The words of one request, or why it failed.
    QCoro::Task<Result<Batch>> fetch(int page);
    bool takeChoice(const QVariant &result);
    template<typename Change>
    auto page(Change change);
    QString loadLabel() const;

    QPointer<HttpUtils> m_http;
    WalkmanLoaderHooks m_hooks;
    std::shared_ptr<SpeechPort> m_speech;
    QString m_bookId;
    QString m_bookName;
    LearningMode m_learningMode = LearningMode::traditional;
    DataSourceType m_dataSource = DataSourceType::newWords;
    int m_pageSize = fallbackPageSize;
    qint64 m_totalCount = 0;
    // The words the batches of this book and source added; a new book or
    // source starts the pager again, which drops the batches of the one before.
    qsizetype m_held = 0;
    Pager m_pager{pickerDistance, StudyPlan::bounds};
    bool m_returnedNoWords = false;
};
