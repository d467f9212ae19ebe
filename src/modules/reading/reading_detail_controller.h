#pragma once

#include "base/base_controller.h"
#include "domain/reading/article.h"
#include "domain/reading/article_service.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/reading/font_settings.h"
#include "modules/reading/reading_paragraphs.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class RouteInstance;

// The article reader: one article cut into paragraphs, their translation
// switches, the reading appearance, the related articles, and reading aloud
// paragraph after paragraph (highlighted and scrolled to) until the end or a
// stop. Each loop holds a ticket: a stop or a newer loop retires the old one
// at its next step, so one loop at a time moves the paragraph index.
class ReadingDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(bool hasArticle READ hasArticle NOTIFY articleChanged)
    Q_PROPERTY(Article article READ article NOTIFY articleChanged)
    Q_PROPERTY(QString articleId READ articleId CONSTANT)
    Q_PROPERTY(ListModelBase *paragraphRows READ paragraphRowModel CONSTANT)
    QY_READONLY_PROPERTY(QStringList, paragraphs, setParagraphs)
    QY_READONLY_PROPERTY(int, currentParagraphIndex, setCurrentParagraphIndex, -1)
    QY_READONLY_PROPERTY(int, highlightedParagraphIndex, setHighlightedParagraphIndex, -1)
    QY_READONLY_PROPERTY(bool, isReading, setIsReading, false)
    QY_READONLY_PROPERTY(bool, isContinuousReading, setIsContinuousReading, false)
    QY_READONLY_PROPERTY(bool, readingCompleted, setReadingCompleted, false)
    QY_READONLY_PROPERTY(QString, statusText, setStatusText)
    QY_READONLY_PROPERTY(double, readingRate, setReadingRateValue, 0.0)
    QY_READONLY_PROPERTY(FontSettings, fontSettings, setFontSettings)
    QY_PROPERTY(bool, showTranslation, setShowTranslation, true)
    QY_READONLY_PROPERTY(QList<Article>, relatedArticles, setRelatedArticles)
    QY_READONLY_PROPERTY(bool, isLoadingRelated, setIsLoadingRelated, false)
    // Set by the page while the user drags the text: no automatic scroll then.
    QY_PROPERTY(bool, isUserScrolling, setIsUserScrolling, false)

public:
    // nullptr: the process's article service.
    ReadingDetailController(QString articleId, std::optional<Article> article,
        const ArticleService *service = nullptr, QObject *parent = nullptr);
    // The route's "id", else its `Article` argument.
    static ReadingDetailController *fromRoute(const RouteInstance &route);

    static constexpr int startPolls = 20;
    static constexpr qint64 startPollMs = 100;
    static constexpr qint64 completionTimeoutMs = 120'000;
    static constexpr qint64 waitSliceMs = 500;
    static constexpr qint64 finishingMs = 2000;
    static constexpr qint64 scrollThrottleMs = 300;
    static constexpr qint64 closeSettleMs = 200;
    static constexpr int preloadAhead = 3;
    static constexpr double resetFontSize = 18;

    bool hasArticle() const { return m_article.has_value(); }
    Article article() const { return m_article.value_or(Article()); }
    QString articleId() const { return m_articleId; }
    ListModelBase *paragraphRowModel() { return &m_rows; }
    const QList<ParagraphRow> &paragraphRows() const { return m_rows.items(); }

    QCoro::Task<> loadArticleDetail();
    // Reads the article from the paragraph after the current one; stops
    // instead while anything is being read. Ends with the loop.
    QCoro::Task<> readArticle(Article article);
    // Reads one paragraph; stops instead while anything is being read. Ends
    // once the speech started or failed; its end makes the reader idle.
    QCoro::Task<> readParagraph(QString text);
    QCoro::Task<> stopAudio();
    // The paragraph before the current one, in whole-article reading only.
    QCoro::Task<> playPreviousParagraph();

    Q_INVOKABLE void toggleArticleReading() { readArticle(article()); }
    Q_INVOKABLE void toggleParagraphReading(const QString &text) { readParagraph(text); }
    Q_INVOKABLE void stopReading() { stopAudio(); }
    Q_INVOKABLE void readPreviousParagraph() { playPreviousParagraph(); }
    // Kept within −0.5 … 0.5, stored as the app's speech rate and applied
    // to the player at once (1 + rate).
    Q_INVOKABLE void setReadingRate(double rate);
    Q_INVOKABLE QString rateLabel(double rate) const { return ReadingParagraphs::rateLabel(rate); }
    Q_INVOKABLE QString shortTitle(const QString &title) const { return ReadingParagraphs::shortTitle(title); }

    // The family to draw with: none for "默认字体", the bundled face for its name.
    Q_INVOKABLE QString familyFor(const QString &fontFamily) const;

    // Relative luminance above 0.5: dark text reads on it.
    Q_INVOKABLE bool isLight(const QColor &colour) const;

    Q_INVOKABLE bool isParagraphTranslationVisible(int index) const { return m_translationVisibility.value(index); }
    Q_INVOKABLE void toggleParagraphTranslation(int index);
    Q_INVOKABLE void toggleShowTranslation() { setShowTranslation(!showTranslation()); }

    Q_INVOKABLE void updateFontSize(double size);
    Q_INVOKABLE void updateFontFamily(const QString &family);
    Q_INVOKABLE void updateFontColor(const QColor &colour);
    Q_INVOKABLE void updateBackgroundColor(const QColor &colour);
    // The dialog's reset: size 18, default family, black on white; the
    // translation switch stays.
    Q_INVOKABLE void resetFontSettings();

Q_SIGNALS:
    void articleChanged();
    // The page reveals the paragraph's card at 0.3 of its height (500 ms).
    void scrollRequested(int index);

protected:
    void onInit() override;
    void onClose() override;

private:
    void initializeParagraphs(const Article &article);
    QCoro::Task<> loadRelatedArticles(Article article);
    QCoro::Task<> preloadArticleAudio(Article article);
    QCoro::Task<> testHybridTtsService();
    QCoro::Task<> playNextParagraph(NewestWins::Ticket loop);
    // False when the loop was retired meanwhile.
    QCoro::Task<bool> waitForParagraphCompletion(QString paragraph, NewestWins::Ticket loop);
    QCoro::Task<> waitWithTimeEstimation(QString paragraph, NewestWins::Ticket loop);
    QCoro::Task<> preloadNextParagraphs();
    QCoro::Task<> idleAfterParagraph(QString text, NewestWins::Ticket loop);
    static QCoro::Task<> closeSpeech();
    void scrollToCurrentParagraph();
    void applyPlaybackRate();
    void completePlayback();
    void becomeIdle();
    void changeFontSettings(const std::function<void(FontSettings &)> &change);
    bool isRetired(NewestWins::Ticket loop) const { return m_stopRequested || !m_loops.isCurrent(loop); }

    const ArticleService *m_service;
    QString m_articleId;
    std::optional<Article> m_initialArticle;
    std::optional<Article> m_article;
    GadgetListModel<ParagraphRow> m_rows;
    QHash<int, bool> m_translationVisibility;
    qint64 m_lastAutoScrollMs = 0;
    bool m_stopRequested = false;
    // A loop (whole article or one paragraph) goes on only with the newest ticket.
    NewestWins m_loops;
    QPointer<ClockTimer> m_finishing;
};
