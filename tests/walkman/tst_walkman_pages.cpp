/*
 * Opens the "/walkman" page in a real window and works it by keys, clicks, drags and direct calls,
 * over a fake server, fake speech and a fake clock. init() builds these for each test and starts
 * on another page; open() then scripts the word batch, registers the controller and opens the
 * route, so settings meant for the start must be stored before it. Tests find items by object name
 * and compare what they show with the controller's state. PAGE_WAIT waits with the fake clock,
 * while the QTRY macros wait in real time. cleanup() takes everything down in an order that
 * matters.
 */
#include "../alphabet/alphabet_fakes.h"
#include "../learning_pages/learning_pages_support.h"
#include "../media_session/fake_queue_speech.h"
#include "../navigation/navigation_fixture.h"
#include "base/model/json_fields.h"
#include "design/shown_text.h"
#include "design/theme_service.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "fake_app_server.h"
#include "modules/walkman/managers/walkman_config_manager.h"
#include "modules/walkman/walkman_controller.h"
#include "platform/screen_utils.h"
#include "speech/app_audio_service.h"
#include "test_support.h"
#include "walkman_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

using namespace WalkmanTesting;

namespace WalkmanPagesTest {
// The static value outlives a single test, so each clock starts later than the one before: the
// first call gives 1'760'003'600'000, the second 1'760'007'200'000.
qint64 nextPageStart()
{
    static qint64 start = 1'760'000'000'000;
    start += 3'600'000;
    return start;
}

// Without a pronunciation the key is left out altogether, so the page is tested against a word
// that lacks the field and not against an empty text.
Json fullWord(const std::string &id, const std::string &text, const std::string &pronunciation,
              const std::string &translation, const std::string &example, const std::string &exampleTranslation)
{
    Json w = word(id, text, translation, example, exampleTranslation);
    if (!pronunciation.empty())
        w["pronunciation"] = pronunciation;
    return w;
}
} // namespace WalkmanPagesTest

using namespace WalkmanPagesTest;

// A macro and not a function, so that a failure returns from the calling function and reports the
// condition as written. Inside a helper such as open() it leaves only that helper. It reads
// m_clock, so it works only in members of the class.
#define PAGE_WAIT(condition) QVERIFY2(LearningPages::waitFor(*m_clock, [&] { return bool(condition); }), #condition)

// "/walkman" on the real window over the fake server, fake speech and
// virtual time: the layouts, the word card and the progress, the swipe and
// the play toggle with the record, the settings dialog and the word picker.
class TestWalkmanPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;
    // One speech object is shared by the audio service, the controller's parts and the tests, so
    // its list of calls shows everything that was spoken, stopped or resumed.
    std::shared_ptr<FakeQueueSpeech> m_speech;
    // The controller is handed to the registry, and this pointer turns null when the controller is
    // deleted. open() therefore tests it before using it in the wait.
    QPointer<WalkmanController> m_controller;
    // Counts how often the fake chooser was asked for a book; init() sets it back to zero.
    int m_chooserCalls = 0;
    // The letter players write here through a plain pointer, so the list has to outlive them.
    QStringList m_clips;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // Visible means that the item and all its parents are visible. A missing item counts as not
    // shown, so waiting for !shown() also succeeds when the item has been removed.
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
    QString text(const QString &name) const { return LearningPages::textOf(item(name)); }
    void click(const QString &name) const
    {
        QQuickItem *found = item(name);
        // A name that finds nothing fails here with that name as the message, before the click
        // could reach a null item.
        QVERIFY2(found, qPrintable(name));
        m_nav->click(found);
    }
    void resize(int width, int height)
    {
        m_nav->window()->resize(width, height);
        // Waits until the window and ScreenUtils both know the new size, since the tests that
        // follow expect layouts chosen by it.
        PAGE_WAIT(ScreenUtils::instance()->width() == width && m_nav->window()->height() == height);
    }
    // Writes the settings under the key that the config manager reads. Call it before open(); once
    // the controller is there, a change goes through updateConfig().
    void setConfig(const WalkmanConfig &config)
    {
        m_nav->store()->setString(WalkmanConfigManager::stored.key(), jsonText(config.toJson()));
    }
    // The walkman with book "b1" given by its route, over these words; with
    // `realSelector` it asks for the book through the word-book selector.
    void open(const Json &words, int total = -1, bool realSelector = false)
    {
        // A negative total means as many as the words given. Zero is passed on as it is, which
        // pickerHeader needs for a reply without a usable total.
        m_fake->server.setReply(wordsPath, batch(words, total < 0 ? int(words.size()) : total));
        if (realSelector) {
            m_controller = Registry::instance().put<WalkmanController>(new WalkmanController(selectorParts()));
            m_nav->open(u"/walkman"_qs);
            // Returns without waiting for words, because none come until the caller has picked a
            // book in the selector.
            return;
        }
        // Registered before the route opens, so the controller with the test's parts is already
        // there when the page is built.
        m_controller = Registry::instance().put<WalkmanController>(new WalkmanController(fakeParts(true)));
        m_nav->open(u"/walkman"_qs);
        // The word count alone is not enough: for an empty batch it is right from the beginning.
        // The page, the ready state and the end of loading are waited for as well.
        PAGE_WAIT(item(u"walkmanPage"_qs) && m_controller && m_controller->isReady() && !m_controller->isLoadingWords()
                  && m_controller->loadedWordCount() == int(words.size()));
        // Lets the page transition end, so that item positions taken for clicks and drags still
        // hold when they are used.
        PAGE_WAIT(NavigationFixture::settle());
    }
    // The test's speech, clips and chooser (which chooses nothing); the book
    // "b1" by the route when `withBook`.
    WalkmanParts fakeParts(bool withBook)
    {
        WalkmanParts parts;
        parts.http = m_fake->http.get();
        parts.speech = m_speech;
        parts.preload = std::make_shared<RecordingPreload>();
        parts.letterPlayers = [this] { return std::make_unique<TimedLetterPlayer>(&m_clips, 300); };
        // Answers with an invalid QVariant, which stands for a selector closed without a choice,
        // and counts the call.
        parts.chooseBook = [this]() -> QCoro::Task<QVariant> {
            ++m_chooserCalls;
            co_return QVariant();
        };
        // Declines the review, so a book without new words stays empty instead of starting a
        // second load.
        parts.offerReview = []() -> QCoro::Task<bool> { co_return false; };
        // Without these arguments the controller gets no book from its route, and the fake chooser
        // offers none either, which is the "no book chosen" case of emptyStateSaysWhy.
        if (withBook)
            parts.routeArguments = QVariantMap{{QStringLiteral("bookId"), QStringLiteral("b1")},
                                               {QStringLiteral("bookName"), QStringLiteral("基础词汇")}};
        return parts;
    }
    // The program's own selector over the fake server's books.
    WalkmanParts selectorParts()
    {
        // One learning record with one book. Its title is what bookFromTheSelector later expects
        // as the controller's book name.
        const Json records = Json::array({{{"wordbook", {{"wordbookId", "b1"}, {"title", "基础俄语入门词汇"}}}}});
        m_fake->server.setReply(u"/api/learning/records"_qs,
            FakeHttpServer::Reply::json(QByteArray::fromStdString(Json{{"code", 2000}, {"data", records}}.dump())));
        // chooseBook and offerReview are not set here, unlike in fakeParts(), so the controller is
        // left with its own selector.
        WalkmanParts parts;
        parts.http = m_fake->http.get();
        parts.speech = m_speech;
        parts.preload = std::make_shared<RecordingPreload>();
        parts.letterPlayers = [this] { return std::make_unique<TimedLetterPlayer>(&m_clips, 300); };
        return parts;
    }
    // The arm rests at 54 degrees and lies at 18 while playing; toggleAndRecord checks both.
    qreal armAngle() const { return item(u"walkmanTonearm"_qs)->rotation(); }
    // Every text of the window reads on what it stands on, in both themes.
    void readsInBothThemes()
    {
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme);
        // Each pass ends by switching the theme, so after two passes the page is back in the theme
        // it started with.
        for (int pass = 0; pass < 2; ++pass) {
            QStringList low;
            QDeadlineTimer settled(3000);
            // Colours may still be changing after a switch, so a low contrast counts only if it
            // lasts until the three seconds are over. The loop ends at once when nothing is low.
            while (!(low = NavigationFixture::lowContrast(m_nav->window())).isEmpty() && !settled.hasExpired())
                QTest::qWait(50);
            // Read before the switch below, so that the failure message names the theme that was
            // measured.
            const bool dark = theme->isDarkMode();
            theme->toggleTheme();
            QVERIFY2(low.isEmpty(), qPrintable((dark ? u"dark: "_qs : u"light: "_qs) + low.join(u"; ")));
        }
    }

private Q_SLOTS:
    void init()
    {
        // Comes first, so that a warning raised during the set-up fails the test too.
        failOnAnyWarning();
        // The clock is made before the other fakes and removed after them in cleanup(), so they
        // live entirely within its lifetime.
        m_clock = std::make_unique<FakeClock>(nextPageStart());
        m_fake = std::make_unique<FakeAppServer>();
        m_nav = std::make_unique<NavigationFixture>();
        m_speech = std::make_shared<FakeQueueSpeech>();
        m_speech->clipMs = 1000;
        m_chooserCalls = 0;
        Registry::instance().put<AlphabetController>(
            AlphabetFakes::controllerOver(std::make_shared<AlphabetFakes::Log>()), {QString(), true});
        Registry::instance().put<AppAudioService>(new AppAudioService(m_speech), {QString(), true});
        resize(500, 900);
        // Starts on a page other than the walkman, so that each test can store settings and choose
        // a window size before open() makes the controller.
        QVERIFY(m_nav->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        QCoreApplication::processEvents();
        // Dialogs and sheets left open are closed one at a time, each transition ending before the
        // next begins. The check on m_nav covers an init() that stopped before creating it.
        while (m_nav && Navigation::instance().popupCount() > 0) {
            Navigation::instance().back();
            QVERIFY(NavigationFixture::settle());
        }
        // The window goes before the controller, so no item is left that could still read from a
        // deleted controller.
        m_nav.reset();
        Registry::instance().remove<WalkmanController>({}, true);
        m_speech->close();
        Registry::instance().remove<AppAudioService>({}, true);
        Registry::instance().remove<AlphabetController>({}, true);
        // Objects released with deleteLater() are deleted only when this event is delivered.
        // Sending it here makes that happen while the fake server and the clock still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fake.reset();
        m_clock.reset();
    }

    // The layout by window, re-decided when the window changes; the record
    // and the panels take the large size with it.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoPane");
        QTest::addColumn<bool>("large");
        QTest::addRow("1000 x 700: two panes") << 1000 << 700 << true << true;
        QTest::addRow("1000 x 1200: a column, large") << 1000 << 1200 << false << true;
        // The large size does not simply grow with the window: a width of 1000 gets it at both
        // heights, while 1400 is back to the normal one.
        QTest::addRow("1400 x 1600: a column, normal") << 1400 << 1600 << false << false;
        QTest::addRow("500 x 300: a column, normal") << 500 << 300 << false << false;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoPane);
        QFETCH(bool, large);
        // Opened in the 500 x 900 window set by init(), so the resize below tests a layout that
        // changes on a living page.
        open(numberedWords(3));
        // From a phone window to this one.
        PAGE_WAIT(shown(u"walkmanColumn"_qs));
        QCOMPARE(item(u"walkmanRecordPlayer"_qs)->property("large").toBool(), false);
        resize(width, height);
        // Both layouts are checked, so the test also fails if the two are shown together or
        // neither is.
        PAGE_WAIT(shown(u"walkmanTwoPane"_qs) == twoPane && shown(u"walkmanColumn"_qs) == !twoPane);
        QQuickItem *record = item(u"walkmanRecordPlayer"_qs);
        PAGE_WAIT(record->property("large").toBool() == large);
        QCOMPARE(item(u"walkmanProgress"_qs)->property("large").toBool(), large);
        QCOMPARE(item(u"walkmanWordInfo"_qs)->property("large").toBool(), large);
        QCOMPARE(QSizeF(record->width(), record->height()), large ? QSizeF(420, 320) : QSizeF(380, 280));
        // Its panels stay inside the window.
        QQuickItem *bar = item(u"walkmanControlBar"_qs);
        QQuickItem *page = m_nav->page();
        // The bar and the page have coordinates of their own, so both are mapped to the scene
        // before they are compared. The 500 x 300 row is the tight one, with a window barely
        // taller than the 280 high record.
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        QVERIFY(page->mapRectToScene(QRectF(0, 0, page->width(), page->height())).contains(barRect));
    }

    // The word card by what the word has; hidden by the settings it keeps its place.
    void wordCard_data()
    {
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("exampleTranslation");
        QTest::addRow("everything") << u"ˈmamə"_qs << u"Моя мама дома."_qs << u"我妈妈在家。"_qs;
        QTest::addRow("no pronunciation") << QString() << u"Моя мама дома."_qs << u"我妈妈在家。"_qs;
        QTest::addRow("no example") << u"ˈmamə"_qs << QString() << QString();
        QTest::addRow("an example without translation") << u"ˈmamə"_qs << u"Моя мама дома."_qs << QString();
    }
    void wordCard()
    {
        QFETCH(QString, pronunciation);
        QFETCH(QString, example);
        QFETCH(QString, exampleTranslation);
        open(Json::array({fullWord("w1", "мама", pronunciation.toStdString(), "妈妈", example.toStdString(),
                                   exampleTranslation.toStdString())}));
        QCOMPARE(text(u"walkmanWord"_qs), u"мама"_qs);
        QCOMPARE(text(u"walkmanTranslation"_qs), u"妈妈"_qs);
        QCOMPARE(shown(u"walkmanPronunciation"_qs), !pronunciation.isEmpty());
        if (!pronunciation.isEmpty()) {
            // The brackets are added by the page; the server sends the bare pronunciation.
            QCOMPARE(text(u"walkmanPronunciation"_qs), u'[' + pronunciation + u']');
            QCOMPARE(item(u"walkmanPronunciation"_qs)->property("font").value<QFont>().families().value(0),
                     u"Marck Script"_qs);
        }
        // Without an example the whole box is gone, so its texts are checked only in the rows that
        // have one.
        QCOMPARE(shown(u"walkmanExampleBox"_qs), !example.isEmpty());
        if (!example.isEmpty()) {
            QCOMPARE(text(u"walkmanExample"_qs), example);
            QCOMPARE(shown(u"walkmanExampleTranslation"_qs), !exampleTranslation.isEmpty());
        }

        QQuickItem *info = item(u"walkmanWordInfo"_qs);
        // Measured before the card is hidden, to be compared afterwards.
        const qreal height = info->height();
        WalkmanConfig hidden = m_controller->config();
        hidden.showWordInfo = false;
        m_controller->updateConfig(hidden);
        // The card fades to opacity 0 and is not taken out of the layout, which is how it keeps
        // its place.
        QTRY_COMPARE(item(u"walkmanWordCard"_qs)->opacity(), 0.0);
        QCOMPARE(info->height(), height);
        // Guards the comparison above: two heights of zero would be equal as well.
        QVERIFY(height > 0);
    }

    // Colour emoji from the server: drawn without a crash (under the GL scene
    // graph a text style over them overflowed the font engine's buffer), and a
    // long run is cut to what the card lays out.
    void colourEmoji_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("shown");
        // Each repeat has four emoji, so 500 repeats give the 2,000 of the row's name.
        const QString many = u"😀🎉🇷🇺👍🏽"_qs.repeated(500);
        QTest::addRow("one, with Cyrillic") << u"мама😀"_qs << u"мама😀"_qs;
        // Several emoji joined into one picture: the sequence must come through whole, with the
        // word after it.
        QTest::addRow("a family sequence") << u"👨‍👩‍👧‍👦 семья"_qs << u"👨‍👩‍👧‍👦 семья"_qs;
        // left() counts UTF-16 units. The first two emoji take two units each and the flag takes
        // four, so left(8) keeps exactly these three and splits none.
        QTest::addRow("2,000, cut") << many << many.left(8) + u'…';
        QTest::addRow("mixed, cut before the third") << u"да😀нет😀мама😀папа😀"_qs << u"да😀нет😀мама…"_qs;
    }
    void colourEmoji()
    {
        QFETCH(QString, word);
        // This local hides the shown() helper for the rest of the test: here it is the expected
        // text.
        QFETCH(QString, shown);
        const std::string raw = word.toStdString();
        // The raw text goes into every field of the word, so all the texts of the card have to
        // draw it.
        open(Json::array({fullWord("w1", raw, raw, "妈妈" + raw, "Моя " + raw + " дома.", "我" + raw)}));
        QCOMPARE(text(u"walkmanWord"_qs), shown);
        QVERIFY(text(u"walkmanExample"_qs).size() <= ShownText::line);
        QElapsedTimer drawn;
        drawn.start();
        // The normal size comes first and then the large one, so the emoji are drawn with both
        // sets of text sizes. The timer covers both rounds together.
        for (const bool large : {false, true}) {
            resize(large ? 1000 : 500, large ? 1200 : 900);
            PAGE_WAIT(item(u"walkmanWordInfo"_qs)->property("large").toBool() == large);
            // Grabbing the window forces a frame to be rendered. Reading properties would pass
            // without a single glyph being drawn.
            QVERIFY(!m_nav->window()->grabWindow().isNull());
        }
        QVERIFY2(drawn.elapsed() < 10'000, qPrintable(QString::number(drawn.elapsed())));
    }

    // The badge counts in the queue's order; the repeat row only for more than one pass.
    void progress()
    {
        WalkmanConfig config;
        config.repeatCount = 3;
        // Stored before open(), so that the page comes up with three passes and shows its repeat
        // row from the start.
        setConfig(config);
        open(numberedWords(20));
        QVERIFY(shown(u"walkmanRepeatRow"_qs));
        QCOMPARE(text(u"walkmanRepeatText"_qs), u"1 / 3"_qs);
        m_controller->nextWord();
        m_controller->nextWord();
        // Two steps on from the first word is the third, hence 3 of 20; the bar below shows the
        // same share.
        PAGE_WAIT(text(u"walkmanProgressBadge"_qs) == u"3 / 20");
        QCOMPARE(item(u"walkmanProgressBar"_qs)->property("value").toDouble(), 3.0 / 20);

        config.repeatCount = 1;
        // Changes the setting on the open page: the row has to disappear without a reload.
        m_controller->updateConfig(config);
        PAGE_WAIT(!shown(u"walkmanRepeatRow"_qs));
        readsInBothThemes();
    }

    // A vertical drag's end velocity moves on only beyond 500 px/s.
    void swipe_data()
    {
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("index");
        QTest::addRow("-500: nothing") << -500.0 << 0;
        QTest::addRow("500: nothing") << 500.0 << 0;
        // Upward speeds are negative. 500 exactly does nothing in either direction, so one more is
        // the smallest speed that moves.
        QTest::addRow("-501 (up): the next word") << -501.0 << 1;
        // From the first word, going back wraps round to the last of the five, index 4.
        QTest::addRow("501 (down): the previous one, the last") << 501.0 << 4;
    }
    void swipe()
    {
        QFETCH(qreal, velocity);
        QFETCH(int, index);
        open(numberedWords(5));
        // Calls the page's handler directly, because a simulated drag could not hit 500 and 501
        // exactly. dragOverTheCard covers the gesture itself.
        QVERIFY(QMetaObject::invokeMethod(m_nav->page(), "handleSwipe", Q_ARG(QVariant, velocity)));
        PAGE_WAIT(m_controller->currentIndex() == index);
        // In the rows that expect index 0 the wait above is satisfied at once. Letting 400 more
        // pass and comparing again catches a move that comes late.
        LearningPages::step(*m_clock, 400);
        QCOMPARE(m_controller->currentIndex(), index);
    }

    // A quick drag up over the word card is a swipe, not a tap: the next
    // word, and no dictionary sheet; a tap there opens the sheet.
    void dragOverTheCard()
    {
        resize(500, 1300);
        open(numberedWords(5));
        QQuickItem *card = item(u"walkmanWordTap"_qs);
        const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        QTest::mousePress(m_nav->window(), Qt::LeftButton, {}, from);
        // Five moves of 40 pixels upwards, ending where the button is released, so the page sees a
        // drag with a speed and not one jump.
        for (int dy = 40; dy <= 200; dy += 40)
            QTest::mouseMove(m_nav->window(), from - QPoint(0, dy));
        QTest::mouseRelease(m_nav->window(), Qt::LeftButton, {}, from - QPoint(0, 200));
        PAGE_WAIT(m_controller->currentIndex() == 1);
        QCOMPARE(Navigation::instance().popupCount(), 0);

        // The dictionary's sheet stands in as a page that shows its word.
        QTemporaryDir dir;
        const QString sheet = dir.filePath(u"WordSheet.qml"_qs);
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { objectName: \"wordSheet\"; property string word }\n");
        file.close();
        WordQueryBottomSheetManager::setSheet(QUrl::fromLocalFile(sheet), {});
        click(u"walkmanWordTap"_qs);
        PAGE_WAIT(item(u"wordSheet"_qs));
        // Put back before the checks, because a failing check leaves the test at once and the
        // setting would then point to a file in a deleted directory.
        WordQueryBottomSheetManager::setSheet({}, {});
        // The swipe moved on to index 1, so the tap must look up that word and not the first one.
        QCOMPARE(item(u"wordSheet"_qs)->property("word").toString(), u"слово1"_qs);
        QCOMPARE(m_controller->currentIndex(), 1);
        // Neither the swipe nor the tap may start playback.
        QVERIFY(m_controller->state() == Walkman::PlaybackState::idle);
    }

    // The toggle starts when idle and resumes when paused; the arm, the waves
    // and the disc follow the state, and the disc keeps its angle over a pause.
    void toggleAndRecord()
    {
        // Tall enough that nothing scrolls the record away.
        resize(500, 1300);
        open(numberedWords(3));
        QCOMPARE(armAngle(), 54.0);
        QQuickItem *waves = item(u"walkmanWaves"_qs);
        QVERIFY(!waves->property("running").toBool());

        // By keyboard: Tab to the play button, Enter.
        QVERIFY(m_nav->tabTo(u"walkmanToggle"_qs));
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(m_controller->isPlaying());
        QTRY_COMPARE(armAngle(), 18.0);
        QVERIFY(waves->property("running").toBool());
        QCOMPARE(item(u"walkmanToggleIcon"_qs)->property("name").toString(), u"pause"_qs);
        // The record turns with the fake clock, so without this step its angle might still be
        // zero.
        LearningPages::step(*m_clock, 330);
        PAGE_WAIT(m_controller->recordRotation() > 0);
        QQuickItem *disc = item(u"walkmanDisc"_qs);
        // The disc has no angle of its own to drift: it must equal the controller's exactly.
        QCOMPARE(disc->rotation(), m_controller->recordRotation());

        click(u"walkmanToggle"_qs);
        PAGE_WAIT(m_controller->isPaused());
        // Taken once the pause has been reached, as the angle that the disc has to hold.
        const double angle = m_controller->recordRotation();
        QTRY_COMPARE(armAngle(), 54.0);
        QVERIFY(!waves->property("running").toBool());
        QCOMPARE(waves->property("t").toDouble(), 0.0);
        // Gives the record time in which it would turn if the pause had not stopped it.
        LearningPages::step(*m_clock, 500);
        QCOMPARE(m_controller->recordRotation(), angle);
        QCOMPARE(disc->rotation(), angle);

        // The record's own button resumes rather than starting again.
        const qsizetype speaks = m_speech->calls.filter(u"speak "_qs).size();
        click(u"walkmanCenterButton"_qs);
        PAGE_WAIT(m_controller->isPlaying());
        QVERIFY(m_speech->calls.contains(u"resume"_qs));
        QCOMPARE(m_speech->calls.filter(u"speak "_qs).size(), speaks);
        LearningPages::step(*m_clock, 330);
        // Compared with the kept angle and not with zero, so a record that jumped back to its
        // start would have to turn past it first.
        PAGE_WAIT(m_controller->recordRotation() > angle);
        readsInBothThemes();
    }

    // As from the home grid: the selector asks for a book, chosen by
    // keyboard it loads its words, and play turns the record with the arm down.
    void bookFromTheSelector()
    {
        resize(500, 1300);
        open(numberedWords(4), -1, true);
        // The card must exist and the selector's transition be over before the keyboard is used on
        // it.
        PAGE_WAIT(item(u"bookCard0"_qs) && NavigationFixture::settle());
        QVERIFY(m_nav->tabTo(u"bookCardTap0"_qs));
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(m_controller->loadedWordCount() == 4 && shown(u"walkmanColumn"_qs));
        QCOMPARE(m_controller->bookName(), u"基础俄语入门词汇"_qs);
        // Choosing the book loads its words exactly once.
        QCOMPARE(m_fake->server.requestsTo(wordsPath).size(), 1);
        click(u"walkmanToggle"_qs);
        // The space after the word ends the match, so a longer word with the same beginning would
        // not count.
        PAGE_WAIT(m_controller->isPlaying() && !m_speech->calls.filter(u"speak слово0 "_qs).isEmpty());
        QTRY_COMPARE(armAngle(), 18.0);
        LearningPages::step(*m_clock, 330);
        PAGE_WAIT(item(u"walkmanDisc"_qs)->rotation() > 0);
    }

    // No words: the empty state, whose button and the bar's pick-words
    // button open the word-book selector instead of the picker.
    void noWords()
    {
        open(Json::array());
        PAGE_WAIT(shown(u"walkmanEmpty"_qs));
        // The buttons are measured against the calls made so far, so the test does not depend on
        // whether opening the page asked for a book.
        const int before = m_chooserCalls;
        click(u"walkmanChooseBook"_qs);
        PAGE_WAIT(m_chooserCalls == before + 1);
        click(u"walkmanPickWordsButton"_qs);
        PAGE_WAIT(m_chooserCalls == before + 2);
        // With no words there is nothing to pick from, so the second button must not have opened
        // the picker either.
        QCOMPARE(Navigation::instance().popupCount(), 0);
    }

    // The empty state tells a book without words from no book at all, and
    // a failed load is not taken for an empty book.
    void emptyStateSaysWhy_data()
    {
        QTest::addColumn<bool>("withBook");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addRow("a book without words") << true << 200 << u"暂无单词"_qs << u"该词书暂时没有单词"_qs;
        QTest::addRow("no book chosen") << false << 200 << u"暂无选择词书"_qs << u"请选择一本词书"_qs;
        // The reply failed, so nothing is known about the book's words. The page must not claim
        // that the book is empty and falls back to the text for no book.
        QTest::addRow("a failed load") << true << 500 << u"暂无选择词书"_qs << u"请选择一本词书"_qs;
    }
    void emptyStateSaysWhy()
    {
        QFETCH(bool, withBook);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, line);
        m_fake->server.setReply(wordsPath, status == 200 ? batch(Json::array(), 0)
                                                         : FakeHttpServer::Reply::json("{}", status));
        // Built by hand and not with open(), which always scripts a successful batch and always
        // gives a book by the route.
        m_controller = Registry::instance().put<WalkmanController>(new WalkmanController(fakeParts(withBook)));
        m_nav->open(u"/walkman"_qs);
        PAGE_WAIT(shown(u"walkmanEmpty"_qs) && m_controller->isReady() && !m_controller->isLoadingWords());
        // The controller may count as ready and idle before its request has gone out. With a book,
        // the request must therefore have been seen, and loading be over again, before the texts
        // are read.
        if (withBook)
            PAGE_WAIT(!m_fake->server.requestsTo(wordsPath).isEmpty() && !m_controller->isLoadingWords());
        QCOMPARE(text(u"walkmanEmptyTitle"_qs), title);
        QCOMPARE(text(u"walkmanEmptyLine"_qs), line);
    }

    // The dialog's width by window class.
    void dialogSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("dialogWidth");
        QTest::addRow("1400 wide: compact") << 1400 << 340.0;
        QTest::addRow("1000 wide: roomy") << 1000 << 480.0;
        QTest::addRow("500 wide: compact") << 500 << 340.0;
    }
    void dialogSize()
    {
        QFETCH(int, width);
        QFETCH(qreal, dialogWidth);
        // Set before the page opens, so the dialog is measured for a window that has not changed
        // since.
        resize(width, 900);
        open(numberedWords(3));
        click(u"walkmanSettingsButton"_qs);
        PAGE_WAIT(item(u"walkmanSettingsDialog"_qs) && NavigationFixture::settle());
        QCOMPARE(item(u"walkmanSettingsDialog"_qs)->width(), dialogWidth);
        // The height limit follows the same classes as the width: 600 for windows from 600 up to
        // but not including 1200, and 500 for narrower or wider ones.
        QVERIFY(item(u"walkmanSettingsDialog"_qs)->height() <= (width >= 600 && width < 1200 ? 600 : 500));
    }

    // By keyboard: the speed slider stops on its seven positions, each
    // stored at once with its label; the repeat slider and a switch too.
    void dialogControls()
    {
        WalkmanConfig slow;
        // Starts at the slowest speed, so that stepping right passes through every position.
        slow.playbackSpeed = 0.5;
        setConfig(slow);
        open(numberedWords(3));
        click(u"walkmanSettingsButton"_qs);
        PAGE_WAIT(item(u"walkmanSettingsDialog"_qs) && NavigationFixture::settle());
        // The dialog opens with the focus on the repeat slider, so the keys below reach it without
        // a Tab.
        PAGE_WAIT(m_nav->focused() == u"walkmanRepeatSettingSlider");

        QStringList repeats;
        // The label is read before each key press, so ten rounds collect ten values. The tenth
        // press comes at the end of the slider and must leave it at 10.
        for (int i = 0; i < 10; ++i) {
            repeats.append(text(u"walkmanRepeatSettingLabel"_qs));
            m_nav->key(Qt::Key_Right);
        }
        QCOMPARE(repeats, (QStringList {u"1 次"_qs, u"2 次"_qs, u"3 次"_qs, u"4 次"_qs, u"5 次"_qs, u"6 次"_qs,
                                        u"7 次"_qs, u"8 次"_qs, u"9 次"_qs, u"10 次"_qs}));
        QCOMPARE(m_controller->config().repeatCount, 10);

        QVERIFY(m_nav->tabTo(u"walkmanSpeedSettingSlider"_qs));
        QStringList speeds;
        QList<double> stored;
        for (int i = 0; i < 7; ++i) {
            speeds.append(text(u"walkmanSpeedSettingLabel"_qs));
            // Read in the same round as the label and without waiting, which shows that each step
            // takes effect at once and not when the dialog closes.
            stored.append(m_controller->config().playbackSpeed);
            m_nav->key(Qt::Key_Right);
        }
        // The labels round to one decimal while the config keeps the exact step: 0.75 reads 0.8x,
        // 1.25 reads 1.3x and 1.75 reads 1.8x.
        QCOMPARE(speeds, (QStringList {u"0.5x"_qs, u"0.8x"_qs, u"1.0x"_qs, u"1.3x"_qs, u"1.5x"_qs, u"1.8x"_qs,
                                       u"2.0x"_qs}));
        QCOMPARE(stored, (QList<double> {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0}));
        QCOMPARE(m_controller->config().playbackSpeed, 2.0);

        QVERIFY(m_nav->tabTo(u"walkmanIntervalSettingSlider"_qs));
        // The interval was left at its default of 1, so one step to the left gives 0.
        m_nav->key(Qt::Key_Left);
        QCOMPARE(text(u"walkmanIntervalSettingLabel"_qs), u"0 秒"_qs);
        QCOMPARE(m_controller->config().wordInterval, 0);

        QVERIFY(m_nav->tabTo(u"walkmanSpellSettingSwitch"_qs));
        m_nav->key(Qt::Key_Space);
        PAGE_WAIT(m_controller->config().spellLettersEnabled);
        // Stored, as the next start reads it.
        WalkmanConfigManager reread;
        reread.loadConfig();
        // A second manager sees only what was written to the store. Comparing whole configs covers
        // every control used above, and it happens before the Done button is pressed.
        QCOMPARE(reread.config(), m_controller->config());
        readsInBothThemes();

        QVERIFY(m_nav->tabTo(u"walkmanSettingsDone"_qs));
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(Navigation::instance().popupCount() == 0);
    }

    // Restore defaults while playing with three passes: one pass, and the
    // same word starts again 200 ms later; the dialog's controls follow.
    void restoreDefaultsWhilePlaying()
    {
        WalkmanConfig config;
        config.repeatCount = 3;
        // A second setting away from its default, so that restoring has more to undo than the
        // repeat count.
        config.spellLettersEnabled = true;
        setConfig(config);
        open(numberedWords(3));
        // Plays the second word and not the first, so that a restart from the beginning of the
        // list could not pass for a restart of the same word.
        m_controller->nextWord();
        PAGE_WAIT(m_controller->currentIndex() == 1);
        click(u"walkmanToggle"_qs);
        PAGE_WAIT(m_controller->isPlaying() && !m_speech->calls.filter(u"speak слово1 "_qs).isEmpty());
        click(u"walkmanSettingsButton"_qs);
        PAGE_WAIT(item(u"walkmanSettingsDialog"_qs) && NavigationFixture::settle());
        QCOMPARE(text(u"walkmanRepeatSettingLabel"_qs), u"3 次"_qs);
        // The word has already been spoken once. Looking only at calls after this point makes sure
        // that the stop and the new start come from the restore.
        const qsizetype before = m_speech->calls.size();
        click(u"walkmanRestoreDefaults"_qs);
        PAGE_WAIT(m_controller->config() == WalkmanConfig());
        QCOMPARE(text(u"walkmanRepeatSettingLabel"_qs), u"1 次"_qs);
        // Restoring leaves the dialog open, so the user sees the controls move to the defaults.
        QVERIFY(item(u"walkmanSettingsDialog"_qs));
        PAGE_WAIT(m_speech->calls.mid(before).contains(u"stop"_qs)
                  && m_speech->calls.mid(before).filter(u"speak слово1 "_qs).size() > 0);
        QCOMPARE(m_controller->currentIndex(), 1);
        PAGE_WAIT(m_controller->isPlaying());
    }

    // The search finds the word in any case and spacing, or by its meaning;
    // a row of the filtered list jumps to its place in the whole list.
    void pickerSearch()
    {
        Json words = numberedWords(60);
        words[7] = word("w7", "дом", "房子");
        // Five words share one character in their meaning, the last of them at index 39. A search
        // for it gives five rows whose numbers differ from the words' places in the whole list.
        for (const int i : {5, 10, 20, 30, 39})
            words[i]["translation"] = "小猫" + std::to_string(i);
        open(words);
        click(u"walkmanPickWordsButton"_qs);
        PAGE_WAIT(item(u"walkmanWordPicker"_qs) && NavigationFixture::settle());
        // The page behind is dimmed by black at 60 %.
        QCOMPARE(Navigation::instance().topPopup()->property("barrierColor").value<QColor>(),
                 QColor::fromRgba(0x99000000));
        QCOMPARE(text(u"walkmanPickerTitle"_qs), u"基础词汇"_qs);
        QCOMPARE(text(u"walkmanPickerLoadedValue"_qs), u"60"_qs);
        QCOMPARE(text(u"walkmanPickerTotalValue"_qs), u"60"_qs);
        QCOMPARE(text(u"walkmanPickerCurrentValue"_qs), u"слово0"_qs);
        QVERIFY(item(u"walkmanPickerCurrentMark"_qs));

        for (const QString &query : {u"ДОМ"_qs, u" дом "_qs}) {
            // Invokes the field's signal directly, which skips the typing; the search further down
            // goes through the real field.
            QMetaObject::invokeMethod(item(u"walkmanPickerSearch"_qs), "changed", Q_ARG(QString, query));
            PAGE_WAIT(item(u"walkmanPickerList"_qs) && item(u"walkmanPickerList"_qs)->property("count").toInt() == 1);
            QCOMPARE(text(u"walkmanPickerRowWord"_qs), u"дом"_qs);
        }
        QMetaObject::invokeMethod(item(u"walkmanPickerSearch"_qs), "changed", Q_ARG(QString, u"ничего"_qs));
        PAGE_WAIT(shown(u"walkmanPickerNoMatch"_qs));
        QCOMPARE(text(u"walkmanPickerNoMatchText"_qs), u"没有找到“ничего”相关的单词"_qs);

        // Typed into the field, the Chinese meaning; then Tab to its fifth row and Enter.
        QQuickItem *field = item(u"walkmanPickerSearch"_qs)->findChild<QQuickItem *>(u"searchField"_qs);
        QVERIFY(field);
        m_nav->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // The character has no key of its own, so it is sent as the text of an unknown key, the
        // way composed input arrives.
        QTest::sendKeyEvent(QTest::Click, m_nav->window(), Qt::Key_unknown, u"猫"_qs, Qt::NoModifier);
        PAGE_WAIT(item(u"walkmanPickerList"_qs) && item(u"walkmanPickerList"_qs)->property("count").toInt() == 5);
        // The loading row may be missing or merely hidden; both are right, since all 60 words are
        // loaded.
        QCOMPARE(m_nav->items(u"walkmanPickerLoadingMore"_qs).isEmpty()
                     || !m_nav->items(u"walkmanPickerLoadingMore"_qs).first()->isVisible(),
                 true);
        PAGE_WAIT(item(u"walkmanPickerRow_4"_qs));
        QQuickItem *fifth = item(u"walkmanPickerRow_4"_qs);
        // The number shown counts within the filtered list, so the row reads 5 although its word
        // is the 40th of the book.
        QCOMPARE(LearningPages::textOf(fifth->findChild<QQuickItem *>(u"walkmanPickerRowNumber"_qs)), u"5"_qs);
        QVERIFY(m_nav->tabTo(u"walkmanPickerRow_4"_qs));
        m_nav->key(Qt::Key_Return);
        // Choosing the row closes the picker and jumps to index 39. Index 4 would mean that the
        // row's place in the filtered list had been used.
        PAGE_WAIT(Navigation::instance().popupCount() == 0 && m_controller->currentIndex() == 39);
    }

    // Without a server total the header reads "--"; a long current word is
    // cut within 110.
    void pickerHeader()
    {
        Json words = numberedWords(3);
        words[0] = word("w0", "достопримечательность", "名胜");
        // Total 0 goes out to the page unchanged, since open() replaces only negative totals.
        open(words, 0);
        click(u"walkmanPickWordsButton"_qs);
        PAGE_WAIT(item(u"walkmanWordPicker"_qs) && NavigationFixture::settle());
        QCOMPARE(text(u"walkmanPickerTotalValue"_qs), u"--"_qs);
        QQuickItem *current = item(u"walkmanPickerCurrentValue"_qs);
        QCOMPARE(LearningPages::textOf(current), u"достопримечательность"_qs);
        QVERIFY(current->width() <= 110);
        // The text property still holds the whole word, as checked above; only the drawing is
        // shortened to fit the width.
        QVERIFY(current->property("truncated").toBool());
        // No more pages: no loading row.
        QVERIFY(!shown(u"walkmanPickerLoadingMore"_qs));
    }

    // A page already on its way is not asked for again at the list's end;
    // its loading row shows meanwhile.
    void pickerPaging()
    {
        open(numberedWords(20), 100);
        // The next batch takes its time.
        m_fake->server.setReply(wordsPath, batch(numberedWords(20, 20), 100, 60000));
        // Counted after the first load, so the next batch fetched once the picker opens is the one
        // extra request.
        const int before = requests();
        click(u"walkmanPickWordsButton"_qs);
        PAGE_WAIT(item(u"walkmanWordPicker"_qs) && NavigationFixture::settle());
        QCOMPARE(text(u"walkmanPickerTotalValue"_qs), u"100"_qs);
        PAGE_WAIT(requests() == before + 1 && m_controller->isLoadingNextPage());
        QVERIFY(shown(u"walkmanPickerLoadingMore"_qs));
        auto *list = item(u"walkmanPickerList"_qs);
        // Scrolls to the very end of the list, the place where a further batch would be asked for.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        LearningPages::step(*m_clock, 200);
        // The batch is held back, so a second request at the list's end would show here as one
        // more.
        QCOMPARE(requests(), before + 1);
        readsInBothThemes();
    }

private:
    // Counts only requests for word batches; other calls to the fake server do not disturb the
    // comparison.
    int requests() const { return int(m_fake->server.requestsTo(wordsPath).size()); }
};

QY_REGISTER_TEST(TestWalkmanPage);
#include "tst_walkman_pages.moc"
