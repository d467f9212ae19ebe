#include "../learning_pages/learning_pages_support.h"
#include "../navigation/navigation_fixture.h"
#include "domain/settings/study_settings_controller.h"
#include "listening_fixture.h"
#include "modules/listening_training/listening_layouts.h"
#include "modules/listening_training/listening_page_state.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace Listening::Testing;

namespace ListeningPagesTest {
Json bookOf(const std::string &id, const std::string &title, const std::string &category,
            const std::string &description = {})
{
    Json book{{"wordbookId", id}, {"title", title}, {"category", category}, {"wordCount", 12}};
    if (!description.empty())
        book["description"] = description;
    return Json{{"wordbookId", id}, {"learningMode", "traditional"}, {"wordbook", book}};
}
} // namespace ListeningPagesTest

using namespace ListeningPagesTest;

// Opens the training page, and ends the test function when it did not open.
#define OPEN_TRAINING(...)                                                                                             \
    do {                                                                                                               \
        openTraining(__VA_ARGS__);                                                                                     \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

#define PAGE_WAIT(condition) QVERIFY2(LearningPages::waitFor(*m_clock, [&] { return bool(condition); }), #condition)

// "/listening-training" on the real window: the start page's layouts and
// cards, the training page's layouts, its reactions to an answer (the
// scroll and the wrong-answer sheet), the word details, the bar and the
// way out. Over the fake server on virtual time, with recording speech.
class TestListeningPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;
    std::unique_ptr<QRandomGenerator> m_random;
    std::shared_ptr<FakeSpeech> m_speech;
    QPointer<ListeningTrainingService> m_service;
    QPointer<ListeningTrainingController> m_controller;
    std::optional<Completion<ListeningSummaryChoice>> m_summary;
    int m_summaries = 0;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // Shown: it and every item above it visible.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        if (!found)
            return false;
        for (QQuickItem *up = found; up; up = up->parentItem()) {
            if (!up->isVisible())
                return false;
        }
        return true;
    }
    // A tap area's own switch too (a mouse area's `enabled` is not the item's).
    bool enabled(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isEnabled() && found->property("enabled").toBool();
    }
    QString text(const QString &name) const { return LearningPages::textOf(item(name)); }
    void click(const QString &name) const
    {
        QQuickItem *found = item(name);
        QVERIFY2(found, qPrintable(name));
        m_nav->click(found);
    }
    void step(qint64 ms) const { LearningPages::step(*m_clock, ms); }
    int sheets() const { return int(m_nav->items(u"errorAnswerSheet"_qs).size()); }
    void resize(int width, int height)
    {
        m_nav->window()->resize(width, height);
        PAGE_WAIT(ScreenUtils::instance()->width() == width && m_nav->window()->height() == height);
    }
    // The route finds this one registered: fake speech, the fake server,
    // and a summary the test holds open. Its ready hook loads the books.
    void registerController()
    {
        ListeningTrainingParts parts;
        parts.service = m_service;
        parts.speech = m_speech;
        parts.showSummary = [this](ListeningSummary) -> QCoro::Task<ListeningSummaryChoice> {
            ++m_summaries;
            m_summary = Completion<ListeningSummaryChoice>();
            const Completion<ListeningSummaryChoice> answer = *m_summary;
            co_return co_await answer;
        };
        m_controller = Registry::instance().put<ListeningTrainingController>(
            new ListeningTrainingController(std::move(parts)));
    }
    // The start page with the books the records name, loaded.
    void openStart(const Json &bookRecords)
    {
        m_fake->server.setReply(recordsPath, records(bookRecords));
        registerController();
        m_nav->open(u"/listening-training"_qs);
        PAGE_WAIT(item(u"listeningWordbookSelectionPage"_qs) && m_controller && m_controller->isReady()
                  && !m_controller->isLoading());
    }
    // The training page over the start page, on its first question, in a
    // window of that size (the start page in one tall enough for its button).
    void openTraining(const Json &words, int width = 500, int height = 900)
    {
        m_fake->server.setReply(wordsPath, batch(words));
        resize(500, 1000);
        openStart(Json::array({ListeningPagesTest::bookOf("b1", "基础俄语入门词汇", "基础俄语")}));
        click(u"listeningBookCard_0"_qs);
        PAGE_WAIT(enabled(u"listeningStartButton"_qs));
        click(u"listeningStartButton"_qs);
        PAGE_WAIT(item(u"listeningTrainingPage"_qs) && shown(u"listeningActionButtons"_qs)
                  && m_controller->dictation().question());
        resize(width, height);
        PAGE_WAIT(NavigationFixture::settle());
    }
    // Key presses carrying each character of `text`, as a keyboard layout sends them.
    void keys(const QString &text) const
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, m_nav->window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Types into the field and presses Enter.
    void type(const QString &answer)
    {
        QQuickItem *field = item(u"listeningAnswerField"_qs);
        QVERIFY(field);
        m_nav->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        keys(answer);
        QTRY_COMPARE(m_controller->currentAnswer(), answer);
        m_nav->key(Qt::Key_Return);
    }
    // The action buttons lie inside the visible part of their scroll view.
    bool actionsInView() const
    {
        QQuickItem *actions = item(u"listeningActionButtons"_qs);
        QQuickItem *view = actions ? actions->parentItem() : nullptr;
        while (view && !view->inherits("QQuickFlickable"))
            view = view->parentItem();
        if (!view)
            return false;
        const QRectF at = actions->mapRectToItem(view, QRectF(0, 0, actions->width(), actions->height()));
        return at.top() >= 0 && at.bottom() <= view->height();
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_fake = std::make_unique<FakeAppServer>();
        m_nav = std::make_unique<NavigationFixture>();
        m_random = std::make_unique<QRandomGenerator>(7);
        m_speech = std::make_shared<FakeSpeech>();
        m_service = new ListeningTrainingService(m_fake->http.get(), m_random.get());
        m_summary.reset();
        m_summaries = 0;
        resize(500, 900);
        QVERIFY(m_nav->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        // A summary still open ends, so nothing waits past the test.
        if (m_summary)
            m_summary->resolve(ListeningSummaryChoice::dismissed);
        QCoreApplication::processEvents();
        // A sheet or dialog closes while its page is there to hear the answer.
        while (m_nav && (sheets() > 0 || item(u"confirmDialog"_qs))) {
            Navigation::instance().back();
            QVERIFY(NavigationFixture::settle());
        }
        m_nav.reset();
        Registry::instance().remove<ListeningTrainingController>({}, true);
        Registry::instance().remove<StudySettingsController>({}, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_service.data();
        m_fake.reset();
        m_clock.reset();
    }

    // The start page's panes by window; re-decided on each resize.
    void selectionLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoPane");
        QTest::addRow("1000 x 700: two panes") << 1000 << 700 << true;
        QTest::addRow("700 x 1000: one column") << 700 << 1000 << false;
        QTest::addRow("500 x 400: a phone, landscape or not") << 500 << 400 << false;
        QTest::addRow("500 x 900") << 500 << 900 << false;
    }
    void selectionLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoPane);
        QCOMPARE(ListeningLayouts::selectionTwoPane(width >= 600, width, height), twoPane);
        openStart(Json::array({bookOf("b1", "基础词汇", "基础俄语"), bookOf("b2", "商务词汇", "商务俄语")}));
        resize(width, height);
        PAGE_WAIT(shown(u"listeningSelectionTwoPane"_qs) == twoPane && shown(u"listeningSelectionColumn"_qs) != twoPane);
        // The lazy list on the right, or every card in the column.
        QVERIFY(shown(u"listeningBookCard_1"_qs));
        QCOMPARE(shown(u"listeningBookList"_qs), twoPane);
        // Two parts of the width to the choices, three to the books.
        if (twoPane)
            QVERIFY(qAbs(item(u"listeningSelectionLeft"_qs)->width() - (width - 1) * 2.0 / 5) < 2);
        resize(height, width);
        PAGE_WAIT(shown(u"listeningSelectionTwoPane"_qs)
                  == ListeningLayouts::selectionTwoPane(height >= 600, height, width));
    }

    // The shared cover and its title, the chosen card's mark, the start.
    void bookCards()
    {
        openStart(Json::array({bookOf("b1", "外贸俄语词汇", "外贸俄语", "外贸常用"), bookOf("b2", "基础词汇", "其它")}));
        QQuickItem *card = item(u"listeningBookCard_0"_qs);
        QVERIFY(card);
        const auto inCard = [&](QQuickItem *root, const QString &name) {
            const QList<QQuickItem *> all = m_nav->items(name);
            for (QQuickItem *found : all) {
                for (QQuickItem *up = found; up; up = up->parentItem()) {
                    if (up == root)
                        return found;
                }
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        QCOMPARE(inCard(card, u"coverIcon"_qs)->property("name").toString(), u"business_center"_qs);
        QCOMPARE(inCard(card, u"coverTitle"_qs)->property("text").toString(), u"外贸俄语词汇"_qs);
        QCOMPARE(inCard(card, u"listeningBookTitle"_qs)->property("text").toString(), u"外贸俄语词汇"_qs);
        QVERIFY(inCard(card, u"listeningBookDescription"_qs)->isVisible());
        QVERIFY(!inCard(item(u"listeningBookCard_1"_qs), u"listeningBookDescription"_qs)->isVisible());
        QVERIFY(!enabled(u"listeningStartButton"_qs));

        for (int twice = 0; twice < 2; ++twice) {
            click(u"listeningBookCard_1"_qs);
            QTRY_COMPARE(m_controller->books().selected()->id, u"b2"_qs);
        }
        QCOMPARE(inCard(item(u"listeningBookCard_1"_qs), u"listeningBookMark"_qs)->property("name").toString(),
                 u"check_circle"_qs);
        QCOMPARE(inCard(card, u"listeningBookMark"_qs)->property("name").toString(), u"radio_button_unchecked"_qs);
        QVERIFY(enabled(u"listeningStartButton"_qs));
        QVERIFY(!shown(u"listeningEmptyBooks"_qs));

        // The choices of the two selectors reach the controller.
        click(u"listeningDataSource_1"_qs);
        click(u"listeningQuestionType_1"_qs);
        QTRY_COMPARE(m_controller->dataSource(), 1);
        QCOMPARE(m_controller->questionType(), ListeningQuestionType::sentence);
    }

    // No book: the empty state and a start that does nothing; "去添加词书"
    // reloads the books once the learner is back.
    void noBooks()
    {
        openStart(Json::array());
        QVERIFY(shown(u"listeningEmptyBooks"_qs));
        QVERIFY(!enabled(u"listeningStartButton"_qs));
        const qsizetype loads = m_fake->server.requestsTo(recordsPath).size();
        m_fake->server.setReply(recordsPath, records(Json::array({bookOf("b1", "基础词汇", "基础俄语")})));
        click(u"listeningAddBooks"_qs);
        PAGE_WAIT(!item(u"listeningWordbookSelectionPage"_qs) || !item(u"listeningWordbookSelectionPage"_qs)->isVisible());
        QCOMPARE(m_fake->server.requestsTo(recordsPath).size(), loads);
        Navigation::instance().back();
        PAGE_WAIT(shown(u"listeningBookCard_0"_qs));
        QCOMPARE(m_fake->server.requestsTo(recordsPath).size(), loads + 1);
        QVERIFY(!shown(u"listeningEmptyBooks"_qs));
    }

    // A failed load shows what failed and "重试" in place of the empty shelf,
    // by keyboard too; the retry loads. A failed start keeps the start page
    // with its own notice, and its retry opens the training.
    void failedLoads_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("twoPane");
        QTest::addRow("books") << u"books"_qs << false;
        QTest::addRow("books, two panes") << u"books"_qs << true;
        QTest::addRow("words") << u"words"_qs << false;
        QTest::addRow("words, two panes") << u"words"_qs << true;
    }
    void failedLoads()
    {
        QFETCH(QString, what);
        QFETCH(bool, twoPane);
        const bool books = what == u"books";
        const Json shelf = Json::array({bookOf("b1", "基础词汇", "基础俄语")});
        resize(twoPane ? 1000 : 500, twoPane ? 700 : 1000);
        m_fake->server.setReply(wordsPath, FakeHttpServer::Reply::json("{}", 500));
        if (books) {
            m_fake->server.setReply(recordsPath, FakeHttpServer::Reply{.drop = true});
            registerController();
            m_nav->open(u"/listening-training"_qs);
            PAGE_WAIT(item(u"listeningWordbookSelectionPage"_qs) && m_controller->isReady()
                      && !m_controller->isLoading());
        } else {
            openStart(shelf);
            click(u"listeningBookCard_0"_qs);
            click(u"listeningStartButton"_qs);
            PAGE_WAIT(!m_controller->isLoading() && !m_controller->view().startFailure.isEmpty());
        }
        const QString failure = books ? u"listeningBooksFailure"_qs : u"listeningStartFailure"_qs;
        PAGE_WAIT(shown(failure));
        QCOMPARE(text(failure + u"Text"), books ? u"加载词书失败，请稍后重试"_qs : u"开始训练失败，请稍后重试"_qs);
        QVERIFY(!shown(u"listeningEmptyBooks"_qs));
        QVERIFY(!item(u"listeningTrainingPage"_qs));

        m_fake->server.setReply(recordsPath, records(shelf));
        m_fake->server.setReply(wordsPath, batch(numberedWords(2)));
        QVERIFY(m_nav->tabTo(failure + u"Retry"));
        m_nav->key(Qt::Key_Return);
        if (books) {
            PAGE_WAIT(shown(u"listeningBookCard_0"_qs));
            QVERIFY(!shown(failure));
            QVERIFY(!shown(u"listeningEmptyBooks"_qs));
        } else {
            PAGE_WAIT(item(u"listeningTrainingPage"_qs) && m_controller->view().isTraining);
            QVERIFY(m_controller->view().startFailure.isEmpty());
        }
    }

    // The training body by window and its width.
    void trainingLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoPane");
        QTest::addColumn<qreal>("columnWidth");
        QTest::addRow("1000 x 700: two panes") << 1000 << 700 << true << 0.0;
        QTest::addRow("650 x 400: landscape, one column") << 650 << 400 << false << 650.0 - 32;
        QTest::addRow("1000 x 1100: one column of 800") << 1000 << 1100 << false << 800.0;
    }
    void trainingLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoPane);
        QFETCH(qreal, columnWidth);
        QCOMPARE(ListeningLayouts::training(width, width, height).twoPane, twoPane);
        OPEN_TRAINING(numberedWords(3), width, height);
        PAGE_WAIT(shown(u"listeningTrainingTwoPane"_qs) == twoPane);
        QCOMPARE(shown(u"listeningTrainingColumn"_qs), !twoPane);
        if (!twoPane) {
            QQuickItem *content = item(u"listeningTrainingColumnContent"_qs);
            PAGE_WAIT(qAbs(content->width() - columnWidth) < 1);
            // Centred.
            QVERIFY(qAbs(content->x() * 2 + content->width() - width) < 2);
        }
    }

    // After each answer: the actions scroll into view 300 ms later, and only
    // a wrong answer still current 500 ms later brings one sheet.
    void afterAnAnswer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("sheets");
        QTest::addRow("wrong") << u"wrong"_qs << 1;
        QTest::addRow("skip") << u"skip"_qs << 0;
        QTest::addRow("right") << u"right"_qs << 0;
        QTest::addRow("wrong, then 下一题 within 500 ms") << u"wrong next"_qs << 0;
        QTest::addRow("wrong, then a mode change within 500 ms") << u"wrong mode"_qs << 0;
        QTest::addRow("skip of the last question: the summary") << u"skip last"_qs << 0;
    }
    void afterAnAnswer()
    {
        QFETCH(QString, action);
        QFETCH(int, sheets);
        const bool last = action == u"skip last";
        OPEN_TRAINING(numberedWords(last ? 1 : 3), 500, 520);
        const QString first = m_controller->dictation().question()->text;
        // Below the fold at first, so the scroll is the page's doing.
        QVERIFY(!actionsInView());
        if (action.startsWith(u"wrong"))
            type(u"неверно"_qs);
        else if (action == u"right")
            type(first);
        else
            click(u"listeningSkip"_qs);
        QTRY_COMPARE(m_controller->dictation().session()->answers.size(), 1);
        // The actions are in view by 300 ms; "下一题" comes before 500.
        step(350);
        PAGE_WAIT(actionsInView());
        QCOMPARE(this->sheets(), 0);
        if (action == u"wrong next")
            click(u"listeningNext"_qs);
        if (action == u"wrong mode")
            click(u"listeningInputMode"_qs);
        step(600);
        QCOMPARE(this->sheets(), sheets);
        if (action == u"right") {
            QVERIFY(shown(u"listeningCorrectBanner"_qs));
            QVERIFY(!enabled(u"listeningAnswerField"_qs));
            QVERIFY(shown(u"listeningNext"_qs));
        } else {
            QVERIFY(!shown(u"listeningCorrectBanner"_qs));
        }
        if (last)
            QCOMPARE(m_summaries, 1);
        if (sheets == 1) {
            QCOMPARE(text(u"errorAnswerGiven"_qs), u"неверно"_qs);
            QCOMPARE(text(u"errorAnswerRight"_qs), first);
            QCOMPARE(text(u"errorAnswerTranslation"_qs), u"翻译: 词"_qs + first.mid(5));
            // Nothing more comes.
            step(1000);
            QCOMPARE(this->sheets(), 1);
        }
    }

    // A dismissed sheet leaves the judged question with "下一题" only;
    // "重新填写" gives the question back with an empty, focused field.
    void sheetChoices_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addRow("dismissed") << false;
        QTest::addRow("重新填写") << true;
    }
    void sheetChoices()
    {
        QFETCH(bool, retry);
        OPEN_TRAINING(numberedWords(3));
        type(u"неверно"_qs);
        step(600);
        PAGE_WAIT(sheets() == 1 && shown(u"errorAnswerRetry"_qs));
        if (retry) {
            click(u"errorAnswerRetry"_qs);
            PAGE_WAIT(sheets() == 0);
            QVERIFY(!m_controller->isAnswered());
            QCOMPARE(text(u"listeningAnswerField"_qs), QString());
            QTRY_VERIFY(item(u"listeningAnswerField"_qs)->hasActiveFocus());
            QVERIFY(enabled(u"listeningReplay"_qs));
            QVERIFY(enabled(u"listeningSkip"_qs));
            QVERIFY(shown(u"listeningSubmit"_qs));
            return;
        }
        Navigation::instance().back();
        PAGE_WAIT(sheets() == 0);
        QVERIFY(shown(u"listeningNext"_qs));
        QVERIFY(!shown(u"listeningSubmit"_qs));
        QVERIFY(!enabled(u"listeningReplay"_qs));
        QVERIFY(!enabled(u"listeningSkip"_qs));
        QVERIFY(enabled(u"listeningAnswerField"_qs));
        // Enter in the field submits nothing, and no sheet comes again.
        m_nav->click(item(u"listeningAnswerField"_qs));
        keys(u"ещё"_qs);
        m_nav->key(Qt::Key_Return);
        step(1000);
        QCOMPARE(m_controller->dictation().session()->answers.size(), 1);
        QCOMPARE(sheets(), 0);
        click(u"listeningNext"_qs);
        QTRY_COMPARE(m_controller->dictation().questionIndex(), 1);
        QVERIFY(shown(u"listeningSubmit"_qs));
    }

    // The details: collapsed on opening, a tap on the card expands them, the
    // play button only plays; the meaning mode shows the meaning instead.
    void wordDetails()
    {
        OPEN_TRAINING(Json::array({word("w1", "мама", "妈妈"), word("w2", "дом", "")}));
        const QString first = m_controller->dictation().question()->text;
        QVERIFY(shown(u"questionPlayButton"_qs));
        QCOMPARE(text(u"questionDetailsToggleText"_qs), u"查看详情"_qs);
        click(u"questionDetailsToggle"_qs);
        PAGE_WAIT(shown(u"wordDetailsCard"_qs));
        QVERIFY(!shown(u"questionPlayButton"_qs));
        QCOMPARE(text(u"questionDetailsToggleText"_qs), u"隐藏详情"_qs);
        QCOMPARE(text(u"wordDetailsText"_qs), first);
        QCOMPARE(text(u"wordDetailsHintText"_qs), u"点击展开详情"_qs);
        QVERIFY(shown(u"wordDetailsPlaceholder"_qs));
        QVERIFY(!shown(u"wordDetailsContent"_qs));

        click(u"wordDetailsPlaceholder"_qs);
        PAGE_WAIT(shown(u"wordDetailsContent"_qs));
        QCOMPARE(text(u"wordDetailsHintText"_qs), u"点击隐藏详情"_qs);
        QCOMPARE(text(u"wordDetailsTranslation"_qs), first == u"мама" ? u"妈妈"_qs : u"暂无翻译"_qs);

        const qsizetype spoken = m_speech->spoken().size();
        click(u"wordDetailsPlay"_qs);
        PAGE_WAIT(m_speech->spoken().size() == spoken + 1);
        QCOMPARE(m_speech->speechCalls().constLast(), u"speak "_qs + first + u" ru"_qs);
        QVERIFY(shown(u"wordDetailsContent"_qs));

        // The pill folds them again; the next question keeps the card as it is.
        click(u"wordDetailsHint"_qs);
        PAGE_WAIT(!shown(u"wordDetailsContent"_qs));
        click(u"wordDetailsPlaceholder"_qs);
        PAGE_WAIT(shown(u"wordDetailsContent"_qs));
        click(u"listeningSkip"_qs);
        PAGE_WAIT(m_controller->dictation().questionIndex() == 1);
        QVERIFY(shown(u"wordDetailsContent"_qs));
        QCOMPARE(text(u"wordDetailsText"_qs), m_controller->dictation().question()->text);
    }

    // Spelling from the meaning: the meaning panel and no toggle; a question
    // without a meaning says so, without the hint.
    void meaningMode_data()
    {
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hint");
        QTest::addRow("a meaning") << QByteArray("妈妈") << u"妈妈"_qs << true;
        QTest::addRow("none") << QByteArray() << u"暂无翻译"_qs << false;
    }
    void meaningMode()
    {
        QFETCH(QByteArray, translation);
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        if (!settings->isListeningSpellingModeMeaning())
            settings->toggleListeningSpellingMode();
        OPEN_TRAINING(Json::array({word("w1", "мама", translation.toStdString())}));
        PAGE_WAIT(shown(u"questionMeaningPanel"_qs));
        QVERIFY(!shown(u"questionDetailsToggle"_qs));
        QVERIFY(!shown(u"questionPlayButton"_qs));
        QTEST(text(u"questionMeaning"_qs), "shown");
        QTEST(shown(u"questionMeaningHint"_qs), "hint");
        // Heard only on request.
        step(1000);
        QVERIFY(m_speech->spoken().isEmpty());
        click(u"listeningReplay"_qs);
        PAGE_WAIT(m_speech->speechCalls() == QStringList{u"again мама ru"_qs});
    }

    // The bar before the first answer and behind the summary.
    void progressBar()
    {
        OPEN_TRAINING(numberedWords(20));
        QCOMPARE(text(u"listeningBookTitleBar"_qs), u"基础俄语入门词汇"_qs);
        QCOMPARE(text(u"listeningAccuracy"_qs), u"0%"_qs);
        QCOMPARE(text(u"listeningCounter"_qs), u"1/20"_qs);
        QCOMPARE(item(u"listeningProgressFill"_qs)->width(), 0.0);
        type(m_controller->dictation().question()->text);
        PAGE_WAIT(shown(u"listeningNext"_qs));
        QCOMPARE(text(u"listeningAccuracy"_qs), u"100%"_qs);
        step(400);
        click(u"listeningNext"_qs);
        PAGE_WAIT(text(u"listeningCounter"_qs) == u"2/20");
        // The rest skipped (their toasts would pile up over the buttons).
        while (m_controller->dictation().questionIndex() < 20)
            m_controller->skipCurrentQuestion();
        PAGE_WAIT(m_summaries == 1);
        QCOMPARE(text(u"listeningCounter"_qs), u"20/20"_qs);
        QCOMPARE(text(u"listeningAccuracy"_qs), u"5%"_qs);
        QQuickItem *fill = item(u"listeningProgressFill"_qs);
        QCOMPARE(fill->width(), fill->parentItem()->width());
    }

    // Esc and the app bar's arrow ask first; the barrier keeps the page;
    // "确认退出" stops speech and goes back to the start page.
    void leaving()
    {
        OPEN_TRAINING(numberedWords(3));
        m_nav->key(Qt::Key_Escape);
        PAGE_WAIT(shown(u"confirmDialog"_qs));
        QCOMPARE(text(u"confirmDialogTitle"_qs), u"确认退出"_qs);
        QCOMPARE(text(u"confirmDialogContent"_qs), u"确定要退出当前训练吗？训练进度将会丢失。"_qs);
        m_nav->clickAt(QPointF(5, m_nav->window()->height() - 5));
        PAGE_WAIT(!item(u"confirmDialog"_qs));
        QVERIFY(shown(u"listeningTrainingPage"_qs));

        click(u"appBarLeading"_qs);
        PAGE_WAIT(shown(u"confirmDialog"_qs));
        m_speech->clear();
        click(u"confirmDialogConfirm"_qs);
        PAGE_WAIT(!item(u"listeningTrainingPage"_qs));
        QVERIFY(m_speech->calls.contains(u"stop"_qs));
        PAGE_WAIT(shown(u"listeningWordbookSelectionPage"_qs));
        // The choices of the start stay.
        QCOMPARE(m_controller->books().selected()->id, u"b1"_qs);
    }

    // By keyboard alone: a book, the start, an answer typed into the field
    // or spelled on the letter tiles by typing (a letter no free tile shows
    // does nothing, Backspace takes the last back), Enter to submit and Enter
    // again for the next question; a wrong typed answer goes on by Enter too.
    void byKeyboard_data()
    {
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<bool>("right");
        QTest::addRow("typed") << false << true;
        QTest::addRow("typed wrong") << false << false;
        QTest::addRow("tiles") << true << true;
    }
    void byKeyboard()
    {
        QFETCH(bool, tiles);
        QFETCH(bool, right);
        m_fake->server.setReply(wordsPath, batch(numberedWords(2)));
        resize(500, 1000);
        openStart(Json::array({bookOf("b1", "基础俄语入门词汇", "基础俄语")}));
        QVERIFY(m_nav->tabTo(u"listeningBookCard_0"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(m_controller->books().selected());
        QVERIFY(m_nav->tabTo(u"listeningStartButton"_qs));
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(item(u"listeningTrainingPage"_qs) && m_controller->view().isTraining);
        // The field has the focus as the question starts.
        PAGE_WAIT(m_nav->focused() == u"listeningAnswerField");
        const QString answer = m_controller->dictation().question()->text;
        if (tiles) {
            // The app bar's button: its tap area inside takes the Tab.
            QQuickItem *mode = item(u"listeningInputMode"_qs);
            for (int presses = 0; presses < 40 && !mode->isAncestorOf(m_nav->window()->activeFocusItem()); ++presses)
                m_nav->key(Qt::Key_Tab);
            QVERIFY(mode->isAncestorOf(m_nav->window()->activeFocusItem()));
            m_nav->key(Qt::Key_Return);
            PAGE_WAIT(m_nav->focused() == u"letterSelectionInput");
            keys(u"ж"_qs + answer.left(1));
            QCOMPARE(m_controller->currentAnswer(), answer.left(1));
            m_nav->key(Qt::Key_Backspace);
            QCOMPARE(m_controller->currentAnswer(), QString());
            keys(answer);
        } else {
            keys(right ? answer : u"неверно"_qs);
        }
        QTRY_COMPARE(m_controller->currentAnswer(), right ? answer : u"неверно"_qs);
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(m_controller->isAnswered());
        QCOMPARE(m_controller->dictation().session()->answers.constLast().status == Listening::ListeningAnswerStatus::correct, right);
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(m_controller->dictation().questionIndex() == 1);
    }

    // With no session (after "重新开始"), "返回" leaves at once.
    void endedSession()
    {
        OPEN_TRAINING(numberedWords(1));
        click(u"listeningSkip"_qs);
        PAGE_WAIT(m_summary.has_value());
        m_summary->resolve(ListeningSummaryChoice::restart);
        m_summary.reset();
        PAGE_WAIT(shown(u"listeningEnded"_qs));
        click(u"listeningEndedBack"_qs);
        PAGE_WAIT(!item(u"listeningTrainingPage"_qs) && shown(u"listeningWordbookSelectionPage"_qs));
    }
};

QY_REGISTER_TEST(TestListeningPages);
#include "tst_listening_pages.moc"
