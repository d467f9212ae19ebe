#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_mode.h"
#include "domain/learning/learning_progress.h"
#include "domain/learning/learning_record_bean.h"
#include "framework/list_model.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <qcoroqmltask.h>

#include <optional>

class HttpUtils;

// One card of the word-book tab: the record's book with its progress.
struct VocabularyBookItem
{
    Q_GADGET
    QML_VALUE_TYPE(vocabularyBookItem)
    // The record's own "wordbookId", which learning and removal are for.
    Q_PROPERTY(QString recordBookId MEMBER recordBookId)
    // The word book's "wordbookId", which its word list is for.
    Q_PROPERTY(QString wordbookId MEMBER wordbookId)
    Q_PROPERTY(QString title MEMBER title)
    // Text, or null when the book names none.
    Q_PROPERTY(QVariant category MEMBER category)
    Q_PROPERTY(QVariant wordCount MEMBER wordCount)
    Q_PROPERTY(QString authorName MEMBER authorName)
    Q_PROPERTY(QVariant reviewStatus MEMBER reviewStatus)
    // The review status normalises to "approved".
    Q_PROPERTY(bool reviewed MEMBER reviewed)
    Q_PROPERTY(bool hasProgress MEMBER hasProgress)
    Q_PROPERTY(LearningProgress progress MEMBER progress)

public:
    QString recordBookId;
    QString wordbookId;
    QString title;
    QVariant category;
    QVariant wordCount;
    QString authorName;
    QVariant reviewStatus;
    bool reviewed = false;
    bool hasProgress = false;
    LearningProgress progress;
};

// The word-book tab's controller, kept for the life of the process: the
// selected learning mode, the learner's books in it with their progress, a
// 30-minute cache per mode, removal of books and the start of each mode.
class VocabularyController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(int currentMode READ currentModeIndex NOTIFY currentModeChanged)
    Q_PROPERTY(ListModelBase *books READ books CONSTANT)
    QY_READONLY_PROPERTY(bool, hasNetworkError, setHasNetworkError, false)
    QY_READONLY_PROPERTY(QString, networkErrorMessage, setNetworkErrorMessage)
    QY_READONLY_PROPERTY(bool, isDeleting, setIsDeleting, false)
    QY_READONLY_PROPERTY(QString, deletingBookId, setDeletingBookId)

public:
    static constexpr qint64 cacheValidityMs = 30 * 60 * 1000;
    static constexpr qint64 backgroundStartMs = 2000;
    static constexpr qint64 backgroundGapMs = 500;
    static constexpr qint64 staleRefreshMs = 100;
    static constexpr qint64 customBooksWatchMs = 1000;

    // nullptr: the shared client.
    explicit VocabularyController(HttpUtils *http = nullptr);

    LearningMode currentMode() const { return m_currentMode; }
    int currentModeIndex() const { return int(m_currentMode); }
    const QList<LearningRecordBean> &userVocabularyBooks() const { return m_userVocabularyBooks; }
    const QHash<QString, LearningProgress> &bookProgress() const { return m_bookProgress; }
    std::optional<LearningProgress> getBookProgress(const QString &wordbookId) const;
    ListModelBase *books() { return &m_books; }
    const GadgetListModel<VocabularyBookItem> &bookItems() const { return m_books; }

    bool isCacheValid(LearningMode mode) const;
    bool hasCache(LearningMode mode) const { return m_cachedRecords.contains(mode); }

    QCoro::Task<> switchLearningMode(LearningMode mode);
    QCoro::Task<> refreshData();
    QCoro::Task<> updateSingleBookProgress(QString wordbookId);
    QCoro::Task<bool> removeVocabularyBook(QString wordbookId);
    void resetForUserSwitch();
    void _clearAllCache();

    // For the page.
    Q_INVOKABLE void switchMode(int index);
    Q_INVOKABLE void refresh() { refreshData(); }
    Q_INVOKABLE QCoro::QmlTask removeBook(const QString &wordbookId) { return removeVocabularyBook(wordbookId); }
    // Starts the selected mode's learning page for the book.
    Q_INVOKABLE void startLearning(const QString &bookId, bool isReviewMode);

Q_SIGNALS:
    void currentModeChanged();
    void userVocabularyBooksChanged();
    void bookProgressChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // Loads the selected mode's books. The light form (on switching) shows
    // the mode's cache when no answer came.
    QCoro::Task<> loadSelectedMode(bool light);
    QCoro::Task<> loadInitialData();
    QCoro::Task<> preloadOtherModes();
    void computeProgress(const QList<LearningRecordBean> &records);
    void showFromCache(LearningMode mode);
    void setBooks(QList<LearningRecordBean> records);
    void setNetworkError(const QString &message);
    void clearNetworkError();
    void watchCustomWordbooks();
    void onLifecycleState(const QString &state);
    bool signedIn() const;

    QPointer<HttpUtils> m_http;
    LearningMode m_currentMode = LearningMode::traditional;
    QList<LearningRecordBean> m_userVocabularyBooks;
    QHash<QString, LearningProgress> m_bookProgress;
    QHash<LearningMode, QList<LearningRecordBean>> m_cachedRecords;
    QHash<LearningMode, qint64> m_cacheTimestamps;
    GadgetListModel<VocabularyBookItem> m_books;
    QMetaObject::Connection m_lifecycle;
};
