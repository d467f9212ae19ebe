#pragma once

#include "base/base_controller.h"
#include "domain/wordbook/custom_wordbook_rows.h"
#include "framework/list_model.h"
#include "framework/pager.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <qcoroqmltask.h>

#include <memory>
#include <optional>

class ClockTimer;
class HttpUtils;

// The words of one custom word book, twenty a page: searched on the server,
// selected and removed one by one or together. A public book that falls
// under thirty words is made private; after a removal the my-word-books
// list reloads.
class CustomWordbookManageWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(CustomWordbookRow book READ book CONSTANT)
    Q_PROPERTY(ListModelBase *words READ words CONSTANT)
    Q_PROPERTY(QStringList selectedWordIds READ selectedWordIds NOTIFY selectionChanged)
    QY_READONLY_PROPERTY(bool, isSelectionMode, setIsSelectionMode, false)
    QY_READONLY_PROPERTY(qint64, totalWordCount, setTotalWordCount, 0)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    QY_READONLY_PROPERTY(int, totalPages, setTotalPages, 1)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY pagingChanged)
    Q_PROPERTY(bool hasMoreWords READ hasMoreWords NOTIFY pagingChanged)
    QY_PROPERTY(QString, searchText, setSearchText)

public:
    static constexpr int pageSize = 20;
    static constexpr qint64 publicMinimumWords = 30;
    static constexpr qint64 changesWatchMs = 1000;

    // The route's "book"; without one nothing is loaded. nullptr: the shared client.
    explicit CustomWordbookManageWordsController(std::shared_ptr<const CustomWordbook> book,
                                                 HttpUtils *http = nullptr);

    CustomWordbookRow book() const { return {m_book}; }
    ListModelBase *words() { return &m_words; }
    const QList<RuzezonWordRow> &wordRows() const { return m_words.items(); }
    QStringList selectedWordIds() const { return m_selected; }
    bool isWordbookCurrentlyPublic() const { return m_isPublic; }
    // The last page shown (0 before the first).
    int currentPage() const { return m_pager.page(); }
    bool isLoadingMore() const { return m_pager.loading() && m_pager.page() > 0; }
    bool hasMoreWords() const { return m_pager.hasMore(); }

    // The next page when there is one and no load runs.
    QCoro::Task<> loadMoreWords();
    // Lists page 1 again with the trimmed text as keyword; a load on its
    // way is dropped, so the newest text wins.
    Q_INVOKABLE void searchWords(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void enterSelectionMode() { setIsSelectionMode(true); }
    Q_INVOKABLE void exitSelectionMode();
    Q_INVOKABLE void toggleWordSelection(const QString &wordId);
    Q_INVOKABLE bool isSelected(const QString &wordId) const { return m_selected.contains(wordId); }
    Q_INVOKABLE void selectAll();
    QCoro::Task<bool> deleteSingleWord(RuzezonWordRow word);
    QCoro::Task<bool> deleteSelectedWords();

    // For the page.
    Q_INVOKABLE QCoro::QmlTask loadMore() { return loadMoreWords(); }
    // The list's scroll position: near the end, the next page loads.
    Q_INVOKABLE void onScrolled(double position, double maxExtent);
    Q_INVOKABLE QCoro::QmlTask deleteWord(const RuzezonWordRow &word) { return deleteSingleWord(word); }
    Q_INVOKABLE QCoro::QmlTask deleteSelected() { return deleteSelectedWords(); }

Q_SIGNALS:
    void selectionChanged();
    void pagingChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    // Page 1 takes the place of the rows once it arrives (a failure leaves
    // them); a later page joins them.
    QCoro::Task<> loadPage(Pager::Request request);
    void restart(std::optional<QString> keyword);
    void listenToCustomWordbookEvents();
    void clearWordData();
    // Removes the words of `ids` from the book; true when the server did.
    QCoro::Task<bool> removeWords(QStringList ids, QString successText);
    QCoro::Task<> ensurePublicWordCountLimit();
    void decreaseWordCount(qint64 count);
    void refreshMyVocabularyPage();
    void setSelection(QStringList ids);

    std::shared_ptr<const CustomWordbook> m_book;
    QPointer<HttpUtils> m_http;
    GadgetListModel<RuzezonWordRow> m_words;
    // The keyword the shown list was asked with; its next pages take it too.
    std::optional<QString> m_keyword;
    Pager m_pager;
    QStringList m_selected;
    bool m_isPublic = false;
    bool m_isAdjustingVisibility = false;
    // Whether totalWordCount is the book's: not after a sign-out, until a
    // list without keyword says it again.
    bool m_countKnown = false;
    QPointer<ClockTimer> m_watchTimer;
};
