/*
 * Builds the question card and the result view from QML source strings and checks layout,
 * visibility and taps. The generated window carries counters that the signal handlers raise, so a
 * test reads signals back as plain window properties. No learning controller takes part: a test
 * sets state such as selectedIndex itself. The screen width is given to ScreenUtils before the
 * window is made, since the layout follows it. A local server stands in for the morphology service
 * during the whole class.
 */
#include "../widgets/widget_test.h"
#include "fake_http_server.h"
#include "learning_pages_support.h"
#include "domain/morphology/morphology_service.h"
#include "domain/settings/study_settings_controller.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QSignalSpy>

namespace {
// Ends in a newline because the Window text is appended straight after it.
const QByteArray imports = "import QtQuick.Layouts\nimport Queyan.Domain.Learning\nimport Queyan.TraditionalLearning\n";

// Language, prompt and word are pasted between quotes without escaping, so they must hold no quote
// or backslash. `options` goes in bare, as a JavaScript array literal. The handlers reach the
// counters through the id `win`.
QByteArray questionWindow(int width, int height, const char *language, const char *prompt, const char *word,
                          const char *options)
{
    return imports + "Window { id: win; width: " + QByteArray::number(width) + "; height: " + QByteArray::number(height)
        + "\n property int picks: 0\n property int lastPick: -1\n property int checks: 0\n property int previous: 0\n"
          " TraditionalLearningWidget { objectName: \"card\"; anchors.fill: parent; language: \""
        + language + "\"; prompt: \"" + prompt + "\"; word: \"" + word + "\"\n options: " + options
        + "\n onOptionSelected: index => { win.picks++; win.lastPick = index }"
          "\n onCheckAnswer: win.checks++\n onPrevious: win.previous++ } }";
}

// `properties` is QML source, its entries separated by semicolons; the newline after it ends the
// last one, which therefore needs none.
QByteArray resultWindow(int width, const char *properties)
{
    return imports + "Window { id: win; width: " + QByteArray::number(width)
        + "; height: 900\n property int nexts: 0\n LearningResultWidget { objectName: \"result\"; anchors.fill: parent\n"
        + properties + "\n onNext: win.nexts++ } }";
}

// The third option mixes Chinese with a Russian word, so tappableRuns covers mixed text as well.
const char *ruOptions = "[{text: \"牛奶\"}, {text: \"面包\"}, {text: \"水 вода\"}, {text: \"书\"}]";

// Null when no item has the name, which the layout tests use to show that a layout was not built;
// with several matches the first wins.
QQuickItem *named(const QmlWindow &w, const QString &name)
{
    const QList<QQuickItem *> found = QmlWindow::itemsNamed(w.window()->contentItem(), name);
    return found.isEmpty() ? nullptr : found.first();
}

// An item that was not created and one that is hidden count the same. isVisible() also takes in
// the parents, so an item inside a hidden card is not shown.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

// Clicks the window at the item's centre, so the event goes through normal delivery and a disabled
// button is free to ignore it. A missing item fails here, yet this returns to the caller, which
// carries on.
void clickItem(const QmlWindow &w, QQuickItem *item)
{
    QVERIFY(item);
    QTest::mouseClick(w.window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void grab(const QmlWindow &w, const QString &name) { LearningPages::grab(w.window(), name); }
} // namespace

// The question card and the result view offscreen: layouts, states and taps,
// with no QML warning.
class TestFourChoiceViews : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_morphology;
    QString m_morphologyBase;

    static void setSharing(StudySettingsController *settings, bool on)
    {
        if (settings->isPronunciationSharingEnabled() != on)
            settings->togglePronunciationSharing();
    }

private Q_SLOTS:
    // The declension panel of a Ruzezon word asks the morphology server.
    void initTestCase()
    {
        // Kept so that cleanupTestCase can put it back: baseUrl is static and outlives this class.
        m_morphologyBase = MorphologyService::baseUrl;
        m_morphology = std::make_unique<FakeHttpServer>();
        QVERIFY(m_morphology->start());
        // Set after start(), when the server is up to answer at that address.
        MorphologyService::baseUrl = m_morphology->baseUrl();
    }
    void cleanupTestCase()
    {
        MorphologyService::baseUrl = m_morphologyBase;
        m_morphology.reset();
    }

    // Four of the sizes from the pure layout test, now checked on the items that the card really
    // creates.
    void questionLayoutInWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoColumn");
        QTest::addRow("1300x800") << 1300 << 800 << true;
        QTest::addRow("700x500") << 700 << 500 << true;
        QTest::addRow("1300x1400") << 1300 << 1400 << false;
        QTest::addRow("599x400") << 599 << 400 << false;
    }
    void questionLayoutInWindow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoColumn);
        // Comes before the window so that the first layout already uses this width.
        ScreenUtils::instance()->didChangeMetrics(width);
        QmlWindow w(questionWindow(width, height, "ru", "选择正确的中文翻译", "молоко", ruOptions));
        QVERIFY(w.ok());
        QTRY_VERIFY(named(w, twoColumn ? u"questionTwoColumnLayout"_qs : u"questionPhoneLayout"_qs));
        // The other layout must not exist at all; being hidden would not be enough.
        QVERIFY(!named(w, twoColumn ? u"questionPhoneLayout"_qs : u"questionTwoColumnLayout"_qs));
        // The code "ru" is shown as a Chinese name. The text is read from the chip's first child,
        // so putting another child before it breaks this line.
        QCOMPARE(named(w, u"languageChip"_qs)->childItems().first()->property("text").toString(), u"俄语"_qs);
        grab(w, u"question-card-%1x%2"_qs.arg(width).arg(height));
    }

    // Nothing picked: "查看答案" ignores taps; a pick turns it into "下一步";
    // "上一个" is half transparent on the first question.
    void submitAndPrevious()
    {
        ScreenUtils::instance()->didChangeMetrics(420);
        QmlWindow w(questionWindow(420, 800, "ru", "选择正确的中文翻译", "молоко", ruOptions));
        QVERIFY(w.ok());
        QQuickItem *card = w.find("card");
        QQuickItem *submit = named(w, u"submitButton"_qs);
        QVERIFY(submit);
        QCOMPARE(submit->property("label").toString(), u"查看答案"_qs);
        // Nothing is selected yet, so the tap must leave the counter at 0.
        clickItem(w, submit);
        QCOMPARE(w.property("checks").toInt(), 0);
        clickItem(w, named(w, u"previousButton"_qs));
        QCOMPARE(w.property("previous").toInt(), 0);
        QCOMPARE(named(w, u"previousButton"_qs)->opacity(), 0.5);

        // Tapping the same option twice signals twice: the card reports taps and leaves the
        // selection to its owner. In the checks that follow, picks is the number of taps and
        // lastPick the option's index; that both are 2 is a coincidence.
        clickItem(w, named(w, u"option_2"_qs));
        clickItem(w, named(w, u"option_2"_qs));
        QCOMPARE(w.property("picks").toInt(), 2);
        QCOMPARE(w.property("lastPick").toInt(), 2);
        // Plays the owner's part, setting the pick and the way back from outside; label and
        // buttons then follow.
        card->setProperty("selectedIndex", 2);
        card->setProperty("canGoBack", true);
        QTRY_COMPARE(submit->property("label").toString(), u"下一步"_qs);
        clickItem(w, submit);
        QCOMPARE(w.property("checks").toInt(), 1);
        clickItem(w, named(w, u"previousButton"_qs));
        // Reaches 1, not 2, as the tap made while canGoBack was unset did not count.
        QCOMPARE(w.property("previous").toInt(), 1);
        grab(w, u"question-card-picked"_qs);
    }

    // Tappable runs of each option follow its own script, the prompt's the question's language.
    void tappableRuns_data()
    {
        // Both prompts are written in Chinese, yet only the one of the "zh" question is tappable,
        // so the prompt goes by the question's language and not by its own letters.
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("promptTappable");
        QTest::addColumn<QList<bool>>("optionsTappable");
        QTest::addRow("Ruzezon question")
            << QByteArray("ru") << QByteArray("选择正确的中文翻译") << QByteArray(ruOptions) << false
            << QList<bool>{true, true, true, true};
        // "1234" has letters of neither script, so it offers nothing to tap; its neighbours show
        // that options are judged one by one.
        QTest::addRow("Chinese question")
            << QByteArray("zh") << QByteArray("选择正确的俄语单词")
            << QByteArray("[{text: \"молоко\"}, {text: \"хлеб\"}, {text: \"1234\"}, {text: \"вода\"}]") << true
            << QList<bool>{true, true, false, true};
    }
    void tappableRuns()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, options);
        QFETCH(bool, promptTappable);
        QFETCH(QList<bool>, optionsTappable);
        ScreenUtils::instance()->didChangeMetrics(420);
        QmlWindow w(questionWindow(420, 800, language.constData(), prompt.constData(), "слово", options.constData()));
        QVERIFY(w.ok());
        QCOMPARE(named(w, u"questionPrompt"_qs)->property("tappable").toBool(), promptTappable);
        for (int i = 0; i < optionsTappable.size(); ++i)
            QCOMPARE(named(w, u"optionText_%1"_qs.arg(i))->property("tappable").toBool(), optionsTappable.at(i));
        // Both rows use the same Cyrillic word, so the script of the word is not what hides the
        // IPA line.
        QCOMPARE(shown(named(w, u"ipaLine"_qs)), language == "ru");
    }

    // The first and third rows carry the same pronunciation text, but it is shown in full just for
    // the Latin-letter word, although both are marked "ru". The declension panel goes the other
    // way and appears for the Cyrillic one.
    void resultView_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("twoColumn");
        QTest::addColumn<bool>("example");
        QTest::addColumn<bool>("declension");
        QTest::addColumn<bool>("fullPronunciation");
        QTest::addRow("right, Ruzezon, phone")
            << 420
            << QByteArray("word: \"книга\"; language: \"ru\"; translation: \"书\"; isCorrect: true;"
                          " explanation: \"一本书\"; partOfSpeech: \"名词\"; exampleSentence: \"Это книга.\";"
                          " exampleTranslation: \"这是书。\"; pronunciation: \"KNI-ga\"")
            << u"答对了!"_qs << false << true << true << false;
        // Has an example translation but no example sentence, and the card stays hidden: the
        // translation alone does not bring it up.
        QTest::addRow("wrong, Chinese, wide")
            << 1280
            << QByteArray("word: \"书\"; language: \"zh\"; translation: \"книга\"; isCorrect: false;"
                          " explanation: \"暂无详细解释\"; exampleTranslation: \"没有例句\"")
            << u"答错了!"_qs << true << false << false << false;
        QTest::addRow("Latin word marked ru, tablet")
            << 800
            << QByteArray("word: \"kniga\"; language: \"ru\"; translation: \"书\"; isCorrect: true;"
                          " explanation: \"x\"; pronunciation: \"KNI-ga\"")
            << u"答对了!"_qs << true << false << false << true;
    }
    void resultView()
    {
        QFETCH(int, width);
        QFETCH(QByteArray, properties);
        QFETCH(QString, title);
        QFETCH(bool, twoColumn);
        QFETCH(bool, example);
        QFETCH(bool, declension);
        QFETCH(bool, fullPronunciation);
        ScreenUtils::instance()->didChangeMetrics(width);
        QmlWindow w(resultWindow(width, properties.constData()));
        QVERIFY(w.ok());
        // Waits for the layout first, because the checks that follow look up its items at once.
        QTRY_VERIFY(named(w, twoColumn ? u"resultTwoColumnLayout"_qs : u"resultPhoneLayout"_qs));
        QCOMPARE(named(w, u"resultTitle"_qs)->property("text").toString(), title);
        QCOMPARE(shown(named(w, u"resultExampleCard"_qs)), example);
        QCOMPARE(shown(named(w, u"resultDeclension"_qs)), declension);
        QCOMPARE(shown(named(w, u"resultFullPronunciation"_qs)), fullPronunciation);
        clickItem(w, named(w, u"resultNextButton"_qs));
        QCOMPARE(w.property("nexts").toInt(), 1);
        // The image is named after the row's tag up to its first comma: "right, Ruzezon, phone"
        // gives "result-view-right". That part has to differ between rows, or one image overwrites
        // another.
        grab(w, u"result-view-%1"_qs.arg(QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0)));
    }

    // The learners' recordings of the word: only with a word id, and only
    // while the sharing setting is on (switched while shown, at once).
    void resultRecordings_data()
    {
        // A missing id and an empty one are separate rows, since the first leaves the property
        // unset and the second assigns it; both expect no recordings even with sharing on.
        QTest::addColumn<QByteArray>("wordId");
        QTest::addColumn<bool>("sharing");
        QTest::addColumn<bool>("recordings");
        QTest::addRow("no word id") << QByteArray() << true << false;
        QTest::addRow("empty word id") << QByteArray("wordId: \"\"") << true << false;
        QTest::addRow("sharing on") << QByteArray("wordId: \"w-2\"") << true << true;
        QTest::addRow("sharing off") << QByteArray("wordId: \"w-2\"") << false << false;
    }
    void resultRecordings()
    {
        // The settings change only through their toggles.
        const auto setSharing = [](StudySettingsController *settings, bool on) {
            // Compared first because a toggle would flip a setting that is already right.
            if (settings->isPronunciationSharingEnabled() != on)
                settings->togglePronunciationSharing();
        };
        QFETCH(QByteArray, wordId);
        QFETCH(bool, sharing);
        QFETCH(bool, recordings);
        StudySettingsController *settings = StudySettingsController::ensure();
        // Set before the window exists, so the first check sees how the view starts; the switch
        // while it is shown comes later.
        setSharing(settings, sharing);
        ScreenUtils::instance()->didChangeMetrics(420);
        // The fixed part ends in a semicolon, so the row without an id, which appends nothing, is
        // still valid QML.
        const QByteArray properties = "word: \"书\"; language: \"zh\"; translation: \"книга\"; explanation: \"x\"; " + wordId;
        QmlWindow w(resultWindow(420, properties.constData()));
        QVERIFY(w.ok());
        QTRY_VERIFY(named(w, u"resultPhoneLayout"_qs));
        QCOMPARE(shown(named(w, u"wordPronunciationTab"_qs)), recordings);
        if (recordings) {
            QCOMPARE(named(w, u"wordPronunciationTab"_qs)->property("wordId").toString(), u"w-2"_qs);
            QCOMPARE(named(w, u"wordPronunciationTab"_qs)->height(), 350.0);
            // Switches the setting under the open window: the tab has to vanish without the view
            // being rebuilt.
            setSharing(settings, false);
            QTRY_VERIFY(!shown(named(w, u"wordPronunciationTab"_qs)));
        }
        // The settings object is shared beyond this window, so sharing is left on for whatever
        // runs next.
        setSharing(settings, true);
    }
};

QY_REGISTER_TEST(TestFourChoiceViews);
#include "tst_learning_views.moc"
