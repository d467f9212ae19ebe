/*
 * Covers the reader at two levels: the text rules of ReadingParagraphs on plain strings, and the
 * read-aloud loop of ReadingDetailController over the speech stack. Reader bundles the stack, a
 * clock and a controller, and the tests move time with stepUntil() until a paragraph or a task
 * reaches the wanted state. The texts recorded by the stack show what was spoken and in which
 * order. Stops, restarts and closing fall in the middle of a wait on purpose, since that is where
 * an old loop could still act.
 */
#include "../tts_text_reader/speech_stack.h"
#include "fake_clock.h"
#include "modules/reading/reading_detail_controller.h"
#include "reading_fixture.h"
#include "speech/tts_preload_manager.h"
#include "started_task.h"
#include "test_support.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace ReadingFixture;

namespace ReadingDetailTest {

// All six differ, so a recorded text tells which paragraph was read. Tests take the first few with
// mid().
const QStringList sixParagraphs{u"Раз."_qs, u"Два."_qs, u"Три."_qs, u"Четыре."_qs, u"Пять."_qs, u"Шесть."_qs};

// Joins the paragraphs with the same blank line the reader splits on. The translation field stays
// untouched unless a text is given.
Article articleOf(const QStringList &paragraphs, const QString &translation = {})
{
    Article article;
    article.id = u"a1"_qs;
    article.title = u"Зима"_qs;
    article.content = paragraphs.join(u"\n\n"_qs);
    if (!translation.isEmpty())
        article.translation = translation;
    return article;
}

// A clock whose "now" can stand still while its timers still fire: speech
// that ends at once, as a short clip does.
class StillClock : public FakeClock
{
public:
    // Only the reported time is held; advance() still moves the base clock and fires its timers.
    qint64 nowMs() const override { return m_still ? *m_still : FakeClock::nowMs(); }
    // Freezes the time of this call. Letting go makes "now" jump to wherever the base clock has
    // come meanwhile.
    void holdNow(bool hold) { m_still = hold ? std::optional<qint64>(FakeClock::nowMs()) : std::nullopt; }

private:
    std::optional<qint64> m_still;
};

// Steps the clock 100 ms at a time until `done` holds.
bool stepUntil(FakeClock &clock, const std::function<bool()> &done, qint64 limitMs = 900'000)
{
    // Events are processed before each check, so results queued by the last step are seen. The
    // limit is counted in fake time and is inclusive: 1000 ms gives eleven steps, from 0 to 1000.
    for (qint64 passed = 0; passed <= limitMs; passed += 100) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        clock.advance(100);
    }
    // The last step of the loop has not been checked yet.
    return done();
}

// The speech stack with the reader over it, on a clock the test steps.
struct Reader
{
    // The members are built before this body runs, so the controller is created with the speech
    // stack and the still clock already in place.
    explicit Reader(const QString &name, const Article &article) : stack(name)
    {
        controller = Registry::instance().put<ReadingDetailController>(
            new ReadingDetailController(QString(), article));
    }
    // Runs before the members are destroyed, so the controller is removed while its stack and
    // clock still exist.
    ~Reader() { Registry::instance().remove<ReadingDetailController>({}, true); }

    QStringList spokenTexts() const
    {
        QStringList texts;
        // Each entry starts with the spoken text, followed by a bar and further details; the part
        // before the first bar is kept.
        for (const QString &entry : stack.spoken)
            texts.append(entry.section(u'|', 0, 0));
        return texts;
    }
    bool stepUntil(const std::function<bool()> &done, qint64 limitMs = 900'000)
    {
        return ReadingDetailTest::stepUntil(clock, done, limitMs);
    }
    // Steps until the current paragraph's estimated wait runs (its first slice).
    bool untilEstimate()
    {
        bool estimating = false;
        // A timer of exactly one slice is the mark of the estimated wait. The flag stays set once
        // seen, even if other timers are armed after it.
        clock.onArm = [&](qint64 delayMs) { estimating |= delayMs == ReadingDetailController::waitSliceMs; };
        const bool reached = stepUntil([&] { return estimating; });
        // The hook refers to a local variable, so it has to go before this function returns.
        clock.onArm = {};
        return reached;
    }
    // True while the whole-article loop is running and has this paragraph highlighted, counted
    // from 0.
    bool reading(int index) const
    {
        return controller->isContinuousReading() && controller->highlightedParagraphIndex() == index;
    }

    SpeechStack stack;
    StillClock clock; // after the stack's own: it is the one in force
    // Not owned here: the registry holds it, and the destructor above removes it.
    ReadingDetailController *controller = nullptr;
};

} // namespace ReadingDetailTest

using namespace ReadingDetailTest;

// The reader's text rules, alone.
class TestReadingParagraphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The text is split at each pair of newlines and blank pieces are dropped. Translations are
    // then paired by position, not by meaning.
    void pairing_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::addColumn<QStringList>("translations");
        QTest::addRow("four newlines: the empty middle piece goes")
            << u"Да\n\n\n\nНет"_qs << u"是\n\n不"_qs << QStringList{u"Да"_qs, u"Нет"_qs} << QStringList{u"是"_qs, u"不"_qs};
        // The blank piece goes from the text, but its translation stays, so the second paragraph
        // gets the second of three translations.
        QTest::addRow("a space-only middle piece shifts the translation")
            << u"Да\n\n \n\nНет"_qs << u"是\n\n空\n\n不"_qs << QStringList{u"Да"_qs, u"Нет"_qs}
            << QStringList{u"是"_qs, u"空"_qs};
        // The first two newlines form the separator and the third is left over. With a single
        // translation, the second paragraph gets an empty one.
        QTest::addRow("three newlines keep the third in the second paragraph")
            << u"Да\n\n\nНет"_qs << u"是"_qs << QStringList{u"Да"_qs, u"\nНет"_qs} << QStringList{u"是"_qs, QString()};
        // Spaces around a paragraph are kept as written.
        QTest::addRow("no translation gives empty texts")
            << u" Да \n\nНет"_qs << QString() << QStringList{u" Да "_qs, u"Нет"_qs} << QStringList{QString(), QString()};
    }
    void pairing()
    {
        QFETCH(QString, content);
        QFETCH(QString, translation);
        QFETCH(QStringList, paragraphs);
        QFETCH(QStringList, translations);
        QCOMPARE(ReadingParagraphs::split(content), paragraphs);
        const QList<ParagraphRow> rows = ReadingParagraphs::rows(paragraphs, translation);
        QCOMPARE(rows.size(), translations.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).translation, translations.at(i));
            // The lookup of a single translation must agree with the rows built in one go.
            QCOMPARE(ReadingParagraphs::translationAt(translation, i), translations.at(i));
        }
        QCOMPARE(ReadingParagraphs::translationAt(translation, -1), QString());
    }

    // At rate 0 a word takes half a second, the sum is rounded up to whole seconds, and the result
    // stays between 3 and 60 s. 37 words make 18.5 s and so 19 s; 200 words would make 100 s and
    // are held at 60.
    void estimatedWait_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("waitMs");
        QTest::addRow("37 words at rate 0: 18.5 s rounds up") << 37 << 0.0 << qint64(19000);
        QTest::addRow("one word: the lower bound") << 1 << 0.0 << qint64(3000);
        QTest::addRow("200 words: the upper bound") << 200 << 0.0 << qint64(60000);
        QTest::addRow("rate 0.5 is 90 words a minute") << 45 << 0.5 << qint64(30000);
        QTest::addRow("rate -0.5 is 150 words a minute") << 45 << -0.5 << qint64(18000);
    }
    void estimatedWait()
    {
        QFETCH(int, words);
        QFETCH(double, rate);
        QFETCH(qint64, waitMs);
        QStringList text(words, u"слово"_qs);
        QCOMPARE(ReadingParagraphs::estimatedWaitMs(text.join(u' '), rate), waitMs);
    }
    // 19 words joined by double spaces have 18 gaps, each adding one empty piece: 19 + 18 = 37,
    // hence 19 s. The words alone would give 9.5 s, rounded to 10.
    void estimatedWaitCountsEveryBlank()
    {
        // Consecutive spaces are empty words: 37 pieces.
        const QString spaced = QStringList(19, u"да"_qs).join(u"  "_qs);
        QCOMPARE(ReadingParagraphs::estimatedWaitMs(spaced, 0.0), qint64(19000));
    }

    // The label is the rate times 200 in percent, held at 100 either way and with a sign even at
    // zero: 0.05 gives +10%, and 0.8 would give 160 but stops at +100%.
    void rateLabels_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("label");
        QTest::addRow("0") << 0.0 << u"+0%"_qs;
        QTest::addRow("0.05") << 0.05 << u"+10%"_qs;
        QTest::addRow("-0.25") << -0.25 << u"-50%"_qs;
        QTest::addRow("0.8 is held at the top") << 0.8 << u"+100%"_qs;
        QTest::addRow("-2 is held at the bottom") << -2.0 << u"-100%"_qs;
    }
    void rateLabels()
    {
        QFETCH(double, rate);
        QFETCH(QString, label);
        QCOMPARE(ReadingParagraphs::rateLabel(rate), label);
    }

    void titlesAndButtons()
    {
        const QString twenty(20, u'я');
        QCOMPARE(ReadingParagraphs::shortTitle(twenty), twenty);
        // The 21st character is cut and replaced by the dots, so a shortened title is 23
        // characters long.
        QCOMPARE(ReadingParagraphs::shortTitle(twenty + u'ж'), twenty + u"..."_qs);
        // The limit lies between the two: 50 characters get no buttons, 51 do.
        const QList<ParagraphRow> rows = ReadingParagraphs::rows({QString(50, u'д'), QString(51, u'д')}, {});
        QVERIFY(!rows.at(0).hasButtons);
        QVERIFY(rows.at(1).hasButtons);
    }

    // Words are the runs of Russian letters. The stress mark inside a word is left out of the word
    // list, a hyphen separates two words, and the Latin letters of the markup yield none.
    void wordsAreLaidOutAsWritten()
    {
        const ClickableLayout layout = ReadingParagraphs::layoutOf(u"Ёлка <b>и</b> кни\u0301ги, Москва-река!"_qs);
        QCOMPARE(layout.words,
            (QStringList{u"Ёлка"_qs, u"и"_qs, u"книги"_qs, u"Москва"_qs, u"река"_qs}));
        // The markup of the text stays text.
        QVERIFY(layout.richText.contains(u"&lt;b&gt;"_qs));
        QVERIFY(!layout.richText.contains(u"<b>"_qs));
        // Without a single Russian word there is nothing to click, and the rich text stays empty.
        QVERIFY(ReadingParagraphs::layoutOf(u"Only Latin 123"_qs).richText.isEmpty());
    }
};

// The read-aloud loop over the speech services, on the test's clock.
class TestReadingDetailController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(TestSupport::anyOwnWarning()); }
    // Some tests put a preload manager into the registry and leave it there; the reset keeps it
    // from the next test.
    void cleanup() { TestSupport::resetRegistry(); }

    void readsToTheEndThenOffersAgain()
    {
        Reader reader(u"detail-end"_qs, articleOf(sixParagraphs.mid(0, 3)));
        ReadingDetailController *c = reader.controller;
        QSignalSpy scrolls(c, &ReadingDetailController::scrollRequested);
        auto done = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(0); }));
        QCOMPARE(c->statusText(), u"正在朗读第1段..."_qs);
        QVERIFY(reader.stepUntil([&] { return *done; }));
        QCOMPARE(reader.spokenTexts(), sixParagraphs.mid(0, 3));
        QCOMPARE(c->statusText(), u"朗读完成"_qs);
        QVERIFY(!c->isReading());
        // At the end the index stands one past the last paragraph, at 3 for three paragraphs.
        QCOMPARE(c->currentParagraphIndex(), 3);
        QVERIFY(reader.stack.toasts().contains(u"文章朗读已完成"_qs));
        // One scroll request for each paragraph read.
        QCOMPARE(scrolls.size(), 3);
        // The finished state settles finishingMs after the last paragraph: until then the closing
        // status stays, afterwards it is cleared and readingCompleted() holds.
        reader.clock.advance(ReadingDetailController::finishingMs - 1);
        QVERIFY(!c->readingCompleted());
        reader.clock.advance(1);
        QVERIFY(c->readingCompleted());
        QCOMPARE(c->statusText(), QString());
        // Again from the top.
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(0); }));
        QCOMPARE(reader.spokenTexts().last(), sixParagraphs.at(0));
    }

    // Stopping takes the highlight away but keeps the index at 3. The next reading goes on with
    // index 4, so the stopped paragraph is not repeated.
    void stopThenReadGoesOnAfterTheStoppedParagraph()
    {
        Reader reader(u"detail-stop"_qs, articleOf(sixParagraphs));
        ReadingDetailController *c = reader.controller;
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(3); }));
        QCoro::waitFor(c->stopAudio());
        QVERIFY(!c->isReading());
        QCOMPARE(c->highlightedParagraphIndex(), -1);
        QCOMPARE(c->currentParagraphIndex(), 3);
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(4); }));
        QCOMPARE(reader.spokenTexts(), sixParagraphs.mid(0, 5));
    }

    void previousParagraph()
    {
        Reader reader(u"detail-previous"_qs, articleOf(sixParagraphs));
        ReadingDetailController *c = reader.controller;
        // Outside whole-article reading it does nothing.
        QCoro::waitFor(c->playPreviousParagraph());
        QVERIFY(reader.stack.toasts().isEmpty());
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(0); }));
        // On the first paragraph the request gives a notice, and the reading goes on where it is.
        QCoro::waitFor(c->playPreviousParagraph());
        QVERIFY(reader.stack.toasts().contains(u"已经是第一段了"_qs));
        QVERIFY(reader.reading(0));
        QVERIFY(reader.stepUntil([&] { return reader.reading(3); }));
        TestSupport::started(c->playPreviousParagraph());
        QVERIFY(reader.stepUntil([&] { return reader.reading(2); }));
        QCOMPARE(reader.spokenTexts().last(), sixParagraphs.at(2));
    }

    void aStopEndsTheEstimatedWaitWithinASlice()
    {
        // 37 words give an estimate of 19 s, long enough to stop well inside it.
        Reader reader(u"detail-slice"_qs, articleOf({QStringList(37, u"слово"_qs).join(u' ')}));
        ReadingDetailController *c = reader.controller;
        auto done = TestSupport::started(c->readArticle(c->article()));
        // Past the 2 s of waiting for the player, into the 19 s estimate.
        QVERIFY(reader.untilEstimate());
        reader.clock.advance(1200);
        // The estimate is still running, so the finish below can only come from the stop.
        QVERIFY(!*done);
        c->stopReading();
        // The long wait is made of short slices, so a stop is noticed at the end of the current
        // slice and not after the whole estimate.
        QVERIFY(reader.stepUntil([&] { return *done; }, ReadingDetailController::waitSliceMs));
    }

    // The first loop is still asleep in its slice when the second starts. On waking it finds a
    // reading in progress, and it must recognise that this is no longer its own.
    void stopAndPlayWithinASliceLeavesOneLoop()
    {
        Reader reader(u"detail-one-loop"_qs, articleOf(sixParagraphs.mid(0, 4)));
        ReadingDetailController *c = reader.controller;
        auto first = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.untilEstimate());
        reader.clock.advance(200);
        QCoro::waitFor(c->stopAudio());
        auto second = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(1); }));
        // Both tasks must finish, the retired one as well, before the spoken texts are compared.
        QVERIFY(reader.stepUntil([&] { return *first && *second; }));
        // Each paragraph once, in order: the retired loop moved nothing.
        QCOMPARE(reader.spokenTexts(), sixParagraphs.mid(0, 4));
        QCOMPARE(c->currentParagraphIndex(), 4);
    }

    void oneParagraphEndsIdle()
    {
        Reader reader(u"detail-single"_qs, articleOf(sixParagraphs));
        ReadingDetailController *c = reader.controller;
        QCoro::waitFor(c->readParagraph(sixParagraphs.at(2)));
        QVERIFY(c->isReading());
        QCOMPARE(c->statusText(), u"正在朗读段落..."_qs);
        QVERIFY(reader.stack.toasts().contains(u"正在朗读当前段落"_qs));
        // A single paragraph ends on its own and leaves no status behind, unlike a whole article,
        // which first shows that it is done.
        QVERIFY(reader.stepUntil([&] { return !c->isReading(); }));
        QCOMPARE(c->statusText(), QString());
        // So the whole-article button starts the article instead of only stopping.
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(0); }));
    }

    // A paragraph read alone across the end's 2 s mark: the next whole
    // reading still starts again from the top, and speaks.
    void paragraphOverTheEndMarkThenReadAgain()
    {
        Reader reader(u"detail-end-single"_qs, articleOf(sixParagraphs.mid(0, 2)));
        ReadingDetailController *c = reader.controller;
        auto done = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return *done; }));
        QCOMPARE(c->currentParagraphIndex(), 2);
        QCoro::waitFor(c->readParagraph(sixParagraphs.at(1)));
        QVERIFY(c->isReading());
        // The end mark of the article passes while the single paragraph is being read. It must
        // neither end that reading nor report completion.
        reader.clock.advance(ReadingDetailController::finishingMs);
        QVERIFY(c->isReading());
        QVERIFY(!c->readingCompleted());
        QVERIFY(reader.stepUntil([&] { return !c->isReading(); }));
        // The single paragraph is in the record too, so the texts of the new reading are those
        // after this count.
        const qsizetype spoken = reader.spokenTexts().size();
        // The first pass left its completion notice here, which would hide whether a new one
        // appears.
        reader.stack.toastSpy.clear();
        TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return reader.reading(0); }));
        QCOMPARE(reader.spokenTexts().mid(spoken), QStringList{sixParagraphs.at(0)});
        QVERIFY(!reader.stack.toasts().contains(u"文章朗读已完成"_qs));
    }

    void equalParagraphsInARowAreBothRead()
    {
        Reader reader(u"detail-repeat"_qs, articleOf({u"Да, да."_qs, u"Да, да."_qs, u"Нет."_qs}));
        ReadingDetailController *c = reader.controller;
        // The first paragraph ends at once, as a short clip does.
        reader.clock.holdNow(true);
        auto done = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader.stepUntil([&] { return *done; }));
        QCOMPARE(reader.spokenTexts(), (QStringList{u"Да, да."_qs, u"Да, да."_qs, u"Нет."_qs}));
        // A second paragraph taken for a repeat could also surface as a failed reading, so the
        // notice for that is ruled out.
        QVERIFY(!reader.stack.toasts().contains(u"段落朗读失败，请重试"_qs));
    }

    // Rates are held between -0.5 and 0.5; a value inside passes unchanged.
    void rate_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("kept");
        QTest::addRow("0.8") << 0.8 << 0.5;
        QTest::addRow("-2") << -2.0 << -0.5;
        QTest::addRow("0.25") << 0.25 << 0.25;
    }
    void rate()
    {
        QFETCH(double, asked);
        QFETCH(double, kept);
        Reader reader(u"detail-rate"_qs, articleOf(sixParagraphs));
        reader.controller->setReadingRate(asked);
        QCOMPARE(reader.controller->readingRate(), kept);
        // The speech service receives the limited value, not the one asked for.
        QCOMPARE(reader.stack.tts->rate(), kept);
    }

    void translationsAndAppearance()
    {
        Reader reader(u"detail-appearance"_qs, articleOf(sixParagraphs, u"一\n\n二\n\n三"_qs));
        ReadingDetailController *c = reader.controller;
        // Visibility is kept per paragraph index: showing one translation leaves its neighbours
        // hidden.
        c->toggleParagraphTranslation(2);
        QVERIFY(c->isParagraphTranslationVisible(2));
        QVERIFY(c->paragraphRows().at(2).translationShown);
        QVERIFY(!c->isParagraphTranslationVisible(1));
        c->toggleParagraphTranslation(2);
        QVERIFY(!c->paragraphRows().at(2).translationShown);
        QCOMPARE(c->paragraphRows().at(2).translation, u"三"_qs);
        // There are three translations for six paragraphs, so the fourth has none.
        QCOMPARE(c->paragraphRows().at(3).translation, QString());

        c->updateFontColor(QColor(u"#1976D2"_qs));
        c->updateBackgroundColor(QColor(u"#37474F"_qs));
        c->setShowTranslation(false);
        // Resets font and colours but leaves the translation switch as it was set.
        c->resetFontSettings();
        QCOMPARE(c->fontSettings().fontSize, 18.0);
        QCOMPARE(c->fontSettings().fontFamily, FontSettings::defaultFamily);
        QCOMPARE(c->fontSettings().fontColor, QColor(Qt::black));
        QCOMPARE(c->fontSettings().backgroundColor, QColor(Qt::white));
        QVERIFY(!c->showTranslation());
    }

    // An article handed over whole is ready at once, and opening it starts neither a search for
    // related articles nor a preload.
    void anArticleOpensWithoutRelatedOrPreload()
    {
        Reader reader(u"detail-argument"_qs, articleOf(sixParagraphs));
        auto *preloader = Registry::instance().put<TtsPreloadManager>(new TtsPreloadManager);
        QVERIFY(reader.controller->hasArticle());
        QCOMPARE(reader.controller->paragraphs(), sixParagraphs);
        QVERIFY(!reader.controller->isLoadingRelated());
        QVERIFY(reader.controller->relatedArticles().isEmpty());
        QVERIFY(preloader->queuedTasks().isEmpty());
    }

    void anIdLoadsTheArticleThenItsRelated()
    {
        SpeechStack stack(u"detail-id"_qs);
        ReadingServer server;
        SteeredLookup lookup;
        // Declared after the server and the lookup it uses, so it is destroyed before them.
        auto service = server.service(lookup);
        auto *c = Registry::instance().put<ReadingDetailController>(
            new ReadingDetailController(u"ru-story-002"_qs, std::nullopt, service.get()));
        // With only an id, loading begins in the constructor, before the event loop runs.
        QVERIFY(c->isLoading());
        QTRY_VERIFY(c->hasArticle());
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(!c->isLoadingRelated());
        QCOMPARE(c->relatedArticles().size(), ArticleService::relatedCount);
        QVERIFY(!articleIds(c->relatedArticles()).contains(c->article().id));
        // There is no Reader to do this, and the controller must go before the service it points
        // to.
        Registry::instance().remove<ReadingDetailController>({}, true);
    }

    void closingMidReadStopsAndClearsThePreloads()
    {
        auto reader = std::make_unique<Reader>(u"detail-close"_qs, articleOf(sixParagraphs));
        auto *preloader = Registry::instance().put<TtsPreloadManager>(new TtsPreloadManager);
        ReadingDetailController *c = reader->controller;
        auto done = TestSupport::started(c->readArticle(c->article()));
        QVERIFY(reader->stepUntil([&] { return reader->reading(1); }));
        // Becomes null when the controller is deleted, which may happen later from the event loop;
        // hence the wait below.
        QPointer<ReadingDetailController> guard = c;
        Registry::instance().remove<ReadingDetailController>({}, true);
        QTRY_VERIFY(!guard);
        QVERIFY(preloader->queuedTasks().isEmpty());
        // The loop and the close hook's own wait run on with nothing freed touched.
        reader->clock.advance(ReadingDetailController::closeSettleMs + 60'000);
        QCoreApplication::processEvents();
        QVERIFY(preloader->queuedTasks().isEmpty());
        // Paragraphs 0 and 1 had been started when the reader closed; a loop still alive would
        // have added a third.
        QCOMPARE(reader->spokenTexts().size(), 2);
    }
};

// Both classes share this file's .moc, so a single include after the registrations serves the two.
QY_REGISTER_TEST(TestReadingParagraphs);
QY_REGISTER_TEST(TestReadingDetailController);
#include "tst_reading_detail.moc"
