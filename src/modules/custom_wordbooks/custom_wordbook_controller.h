#pragma once

#include "base/base_controller.h"
#include "domain/wordbook/custom_wordbook_rows.h"
#include "domain/wordbook/custom_wordbook_service.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QPointer>
#include <qcoroqmltask.h>

class ClockTimer;
class HttpUtils;

// The controller behind the custom word-book pages: the user's books, the
// create and edit form, the single and batch word searches with their
// selection, adding the selected words to a book and a book to the learning
// plan. It raises "custom_wordbook_changed" after a book was created, edited
// or given words, once the books have been reloaded.
class CustomWordbookController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *books READ books CONSTANT)
    Q_PROPERTY(ListModelBase *results READ results CONSTANT)
    Q_PROPERTY(ListModelBase *selection READ selection CONSTANT)
    QY_READONLY_PROPERTY(bool, isCreating, setIsCreating, false)
    QY_READONLY_PROPERTY(bool, isSearching, setIsSearching, false)
    QY_READONLY_PROPERTY(QString, searchQuery, setSearchQuery)
    QY_READONLY_PROPERTY(bool, isBatchMode, setIsBatchMode, false)
    QY_READONLY_PROPERTY(bool, isAllSelected, setIsAllSelected, false)
    QY_READONLY_PROPERTY(QString, editingWordbookId, setEditingWordbookId)
    // The form's and the searches' text fields, bound both ways.
    QY_PROPERTY(QString, titleText, setTitleText)
    QY_PROPERTY(QString, descriptionText, setDescriptionText)
    QY_PROPERTY(QString, searchText, setSearchText)
    QY_PROPERTY(QString, batchInput, setBatchInput)
    QY_PROPERTY(QString, selectedDifficulty, setSelectedDifficulty, QStringLiteral("初级"))
    QY_PROPERTY(QString, selectedCategory, setSelectedCategory, QStringLiteral("用户分享"))
    QY_PROPERTY(bool, isPublic, setIsPublic, false)

public:
    static constexpr qint64 searchDebounceMs = 1000;
    static constexpr int batchLimit = 50;
    static constexpr qint64 planMinimumWords = 20;

    // The lines of a batch input that hold more than white space, in order,
    // as typed (the whole input trimmed first); each is searched trimmed.
    static QStringList batchLines(const QString &input);
    // The notice that a batch of `total` lines was cut to the limit.
    static QString batchLimitMessage(qsizetype total);

    // nullptr: the shared client.
    explicit CustomWordbookController(HttpUtils *http = nullptr);

    ListModelBase *books() { return &m_books; }
    ListModelBase *results() { return &m_results; }
    ListModelBase *selection() { return &m_selection; }
    const QList<CustomWordbookRow> &myCustomWordbooks() const { return m_books.items(); }
    const QList<RuzezonWordRow> &searchResults() const { return m_results.items(); }
    const QList<RuzezonWordRow> &selectedWords() const { return m_selection.items(); }

    // Ends when the list is settled.
    QCoro::Task<> loadMyCustomWordbooks();
    QCoro::Task<> createCustomWordbook();
    QCoro::Task<> updateWordbook();
    void fillEditForm(const CustomWordbook &book);
    Q_INVOKABLE void fillEditForm(const CustomWordbookRow &book);
    // A new book's form starts from the defaults, whatever an edit or an
    // earlier create left in it unsaved.
    Q_INVOKABLE void startNewForm();
    Q_INVOKABLE void setBatchMode(bool on);
    Q_INVOKABLE void clearSearchResults();
    // Posts the query once it stood unchanged for a second.
    Q_INVOKABLE void searchRuzezonWords(const QString &query);
    // Ends when every line was searched.
    QCoro::Task<> performBatchSearch();
    Q_INVOKABLE void addWordToSelection(const RuzezonWordRow &word);
    Q_INVOKABLE void removeWordFromSelection(const RuzezonWordRow &word);
    Q_INVOKABLE bool isSelected(const RuzezonWordRow &word) const;
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void clearSelectedWords();
    // The batch results page hands over its own selection before adding it.
    void replaceSelection(QList<RuzezonWordRow> words);
    QCoro::Task<bool> addSelectedWordsToWordbook(QString wordbookId);
    QCoro::Task<bool> addCustomToLearn(QString wordbookId);

    // For the pages.
    Q_INVOKABLE QCoro::QmlTask reloadBooks() { return loadMyCustomWordbooks(); }
    Q_INVOKABLE QCoro::QmlTask createBook() { return createCustomWordbook(); }
    Q_INVOKABLE QCoro::QmlTask updateBook() { return updateWordbook(); }
    Q_INVOKABLE QCoro::QmlTask batchSearch() { return performBatchSearch(); }
    Q_INVOKABLE QCoro::QmlTask addSelectedTo(const QString &wordbookId) { return addSelectedWordsToWordbook(wordbookId); }
    Q_INVOKABLE QCoro::QmlTask addToLearningPlan(const QString &wordbookId) { return addCustomToLearn(wordbookId); }

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> performSearch(QString query);
    QCoro::Task<> searchSingleWord(QString word, NewestWins::Ticket batch);
    // Creating and updating share everything but the request and the texts.
    QCoro::Task<> saveForm(bool editing);
    void updateAllSelectedStatus();
    void clearForm();
    void clearCustomWordbookData();
    void cancelWaitingSearch();
    void refreshVocabularyData();

    CustomWordbookService m_service;
    GadgetListModel<CustomWordbookRow> m_books;
    GadgetListModel<RuzezonWordRow> m_results;
    GadgetListModel<RuzezonWordRow> m_selection;
    QPointer<ClockTimer> m_searchTimer;
    NewestWins m_bookLoads;
    // Single searches: only the newest query's answer is shown.
    NewestWins m_searches;
    NewestWins m_batches;
    bool m_batchRunning = false;
};
