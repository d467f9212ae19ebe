#pragma once

#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "framework/list_model.h"
#include "modules/learning_record/learned_words.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>

#include <optional>

class HttpUtils;

// The learned words shared by the list page and the detail page: the loaded
// pages (`words`, the kit's paged list, with its loading, error and whether
// more follows), the filters, the current word and the hide-translation
// preference. A filter or a refresh starts again from page 1, and an answer
// still on its way for the list before counts no more.
class LearningRecordController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // The words in the server's order; more follows while its canFetchMore holds.
    Q_PROPERTY(ListModelBase *words READ words CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY learnedWordsChanged)
    // Null for all modes.
    Q_PROPERTY(QVariant selectedLearningMode READ selectedLearningModeValue NOTIFY filtersChanged)
    Q_PROPERTY(bool masteredOnly READ masteredOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool reviewOnly READ reviewOnly NOTIFY filtersChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY currentWordChanged)
    Q_PROPERTY(bool hasNextWord READ hasNextWord NOTIFY currentWordChanged)
    Q_PROPERTY(bool hasPreviousWord READ hasPreviousWord NOTIFY currentWordChanged)
    // The word at the current index, or null.
    Q_PROPERTY(QVariant currentWord READ currentWordValue NOTIFY currentWordChanged)
    // The server's count of the whole record, as its last page taken said.
    QY_READONLY_PROPERTY(int, totalCount, setTotalCount, 0)
    QY_READONLY_PROPERTY(bool, hideTranslation, setHideTranslation, false)

public:
    static constexpr int pageSize = 20;
    static constexpr int swipeAheadWords = 5;
    static inline const StoredValue<bool> storedHideTranslation{"learningRecordHideTranslation", false};

    // nullptr: the shared client.
    explicit LearningRecordController(HttpUtils *http = nullptr);

    const QList<LearnedWordDto> &learnedWords() const { return m_words.items(); }
    ListModelBase *words() { return &m_words; }
    int wordCount() const { return int(m_words.items().size()); }
    const std::optional<QString> &selectedLearningMode() const { return m_learningMode; }
    bool masteredOnly() const { return m_masteredOnly; }
    bool reviewOnly() const { return m_reviewOnly; }
    int currentWordIndex() const { return m_currentWordIndex; }
    bool hasNextWord() const { return m_currentWordIndex < wordCount() - 1; }
    bool hasPreviousWord() const { return m_currentWordIndex > 0; }
    std::optional<LearnedWordDto> getCurrentWord() const;

    // A fresh load of page 1, or with `isLoadMore` the next page while the
    // server has more (nothing while a load runs).
    QCoro::Task<> loadLearnedWords(bool isLoadMore = false);
    QCoro::Task<> loadMore() { return loadLearnedWords(true); }
    QCoro::Task<> refreshData() { return loadLearnedWords(false); }
    void setLearningModeFilter(const std::optional<QString> &mode);
    QCoro::Task<> toggleHideTranslation();

    // For the pages.
    Q_INVOKABLE void setLearningMode(const QVariant &mode);
    Q_INVOKABLE void setMasteredOnly(bool value);
    Q_INVOKABLE void setReviewOnly(bool value);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void setCurrentWordIndex(int index);
    Q_INVOKABLE bool goToNextWord();
    Q_INVOKABLE bool goToPreviousWord();
    // The detail pager reached `index`: it becomes the current word, and with
    // at most `swipeAheadWords` loaded after it the next page is fetched.
    Q_INVOKABLE void swipedTo(int index);
    Q_INVOKABLE void toggleTranslation() { toggleHideTranslation(); }
    Q_INVOKABLE void refresh() { refreshData(); }
    Q_INVOKABLE void requestMore() { loadMore(); }
    // Speaks a Ruzezon text; an empty one says nothing.
    Q_INVOKABLE void speak(const QString &text) const;

    // Texts of a word's fields, against the clock's now.
    Q_INVOKABLE QString pageDateText(const QDateTime &date) const;
    Q_INVOKABLE QString reviewDateText(const QDateTime &date) const;
    Q_INVOKABLE QString cardDateText(const QDateTime &date) const;
    Q_INVOKABLE QString difficultyText(const QString &difficulty) const;
    Q_INVOKABLE QString modeText(const QString &mode) const;
    Q_INVOKABLE QString shortModeText(const QString &mode) const;
    Q_INVOKABLE bool isRuzezonWord(const QString &word) const;
    // The word-feedback sheet for the current word with its learning context.
    Q_INVOKABLE void showFeedback() const;
    static FeedbackInfo feedbackContext(const LearnedWordDto &word, const QDateTime &now);

Q_SIGNALS:
    void learnedWordsChanged();
    void filtersChanged();
    void currentWordChanged();

protected:
    void onInit() override;

private:
    QVariant selectedLearningModeValue() const;
    QVariant currentWordValue() const;
    void startFreshLoad() { loadLearnedWords(false); }
    QCoro::Task<Result<ListPage<LearnedWordDto>>> loadPage(int page);

    QPointer<HttpUtils> m_http;
    GadgetListModel<LearnedWordDto> m_words;
    std::optional<QString> m_learningMode;
    bool m_masteredOnly = false;
    bool m_reviewOnly = false;
    int m_currentWordIndex = 0;
};
