/*
 * Drives the learned-word list and detail pages through a navigation fixture, with a fake server
 * answering the word requests and a fake clock giving the time. The tests start with openList(),
 * which sets the reply, opens the list route and waits for the first request, so they can go on to
 * count further requests or open the detail route over the loaded words. Results are read both
 * from the controller in the registry and from properties of named QML items. init() builds clock,
 * server and navigation in that order, and cleanup() takes them down in reverse.
 */
#include "base/sp_service.h"
#include "design/contrast.h"
#include "design/design_tokens.h"
#include "design/theme_service.h"
#include "domain/morphology/morphology_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "json_rows.h"
#include "modules/learning_record/learning_record_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

namespace {
const QString learnedWordsPath = QStringLiteral("/api/learning/learned-words");

// One learned word as the server sends it. The id also goes into the translation, so "w1" reads
// "释义w1" and words stay apart. A null pronunciation makes a word without one.
Json learned(const std::string &id, const std::string &text, const char *pronunciation)
{
    Json word{{"wordId", id}, {"word", text}, {"translation", "释义" + id}, {"learningMode", "combined"},
              {"wordbookTitle", "基础"}, {"memoryStage", 1}, {"isMastered", true},
              {"examples", "Это " + text + "."}, {"exampleTranslation", "这是例句"}};
    // The key is left out altogether for a null pointer, which must not be turned into a JSON
    // string.
    if (pronunciation)
        word["pronunciation"] = pronunciation;
    return word;
}

// Wraps a JSON array of words as a successful reply. The total is taken from the array, and
// hasNext is false so that the list counts as complete after one request.
FakeHttpServer::Reply answer(const Json &words)
{
    const Json body{{"success", true}, {"code", 2000},
                    {"data", {{"learnedWords", words}, {"totalCount", words.size()}, {"hasNext", false}}}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
}

// A missing item reads as empty text, so a comparison fails with a readable mismatch and not a
// crash.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

bool shown(QQuickItem *item)
{
    // isVisible() is the effective state: an item inside a hidden parent counts as not shown, and
    // so does a missing one.
    return item && item->isVisible();
}
} // namespace

// The learned-word list page and the detail page on the real window, narrow.
class TestLearningRecordPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // Declared before the navigation fixture, so the server outlives the pages even when the
    // members are destroyed without cleanup().
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;
    // The morphology address in force before init(), put back by cleanup().
    QString m_morphology;

    // Looked up on each call and not kept. The result may still be null while the page is opening,
    // which is why openList() tests it first.
    LearningRecordController *controller() { return Registry::instance().find<LearningRecordController>(); }
    void openList(const Json &words)
    {
        // The reply has to be in place before the route opens, since opening the page is what
        // sends the request.
        m_fake->server.setReply(learnedWordsPath, answer(words));
        QVERIFY(m_nav->startAt(QStringLiteral("/learning-record")));
        QTRY_VERIFY(m_nav->item(QStringLiteral("learningRecordPage")));
        // "Not loading" alone could also hold before the request went out, so the wait asks for
        // one arrived request too. Later counts in the tests build on this first one.
        QTRY_VERIFY(
            controller() && !controller()->words()->loading() && m_fake->server.requestsTo(learnedWordsPath).size() == 1);
    }
    QQuickItem *item(const char *name) { return m_nav->item(QString::fromLatin1(name)); }

private Q_SLOTS:
    void init()
    {
        // Comes first so that warnings raised while the fixtures are built count as well.
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>();
        // A fixed local noon, so nothing shown depends on the day the test runs.
        m_clock->set(QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch());
        m_fake = std::make_unique<FakeAppServer>();
        m_fake->serveSharedClient();
        // The declension view of a Ruzezon word asks the morphology server.
        m_morphology = MorphologyService::baseUrl;
        // The address is static and outlives the test, so the old one is saved first; the pages
        // are built only after the switch.
        MorphologyService::baseUrl = m_fake->server.baseUrl();
        m_nav = std::make_unique<NavigationFixture>();
        ScreenUtils::instance()->didChangeMetrics(400);
    }
    void cleanup()
    {
        // The pages go first, while the server and clock they may still use exist.
        m_nav.reset();
        MorphologyService::baseUrl = m_morphology;
        m_fake.reset();
        m_clock.reset();
    }

    void emptyRecord()
    {
        openList(Json::array());
        QTRY_VERIFY(shown(item("learningRecordEmpty")));
        QCOMPARE(textOf(item("learningRecordCount")), u"共 0 个单词"_qs);
    }

    void chipsAndTranslationToggle()
    {
        openList(Json::array({learned("w1", "книга", "KNI-ga"), learned("w2", "добрый день", nullptr)}));
        QTRY_VERIFY(shown(item("learningRecordList")));
        QCOMPARE(textOf(item("learningRecordCount")), u"共 2 个单词"_qs);
        controller()->setReviewOnly(true);
        // The counts add up over the test: one request from openList(), a second for the review
        // filter, a third for the chip below.
        QTRY_COMPARE(m_fake->server.requestsTo(learnedWordsPath).size(), 2);
        m_nav->click(item("learningRecordChip-mastered"));
        QTRY_COMPARE(m_fake->server.requestsTo(learnedWordsPath).size(), 3);
        // The mastered chip replaces the review filter set above; the two do not add up.
        QVERIFY(controller()->masteredOnly() && !controller()->reviewOnly());
        m_nav->click(item("learningRecordChip-all"));
        QTRY_VERIFY(!controller()->masteredOnly() && !controller()->reviewOnly());

        // The tooltip names what the next click will do: "隐藏" while translations are shown, "显示"
        // once they are hidden.
        QCOMPARE(item("translationToggle")->property("tooltip").toString(), u"隐藏中文释义"_qs);
        m_nav->click(item("translationToggle"));
        QTRY_COMPARE(item("translationToggle")->property("tooltip").toString(), u"显示中文释义"_qs);
        // The choice is also written to the store, under the controller's own key.
        QVERIFY(m_nav->store()->getBool(LearningRecordController::storedHideTranslation.key()));
    }

    // The filter dialog marks the option in force in each section, "全部"
    // when none is, and moves the mark with a pick.
    void filterDialogMarksTheChoice()
    {
        openList(Json::array({learned("w1", "книга", "KNI-ga")}));
        m_nav->click(item("filterButton"));
        QTRY_VERIFY(shown(item("learningRecordFilterDialog")));
        // These names hold Chinese text, so they are read as UTF-8; item() reads Latin-1 and would
        // not find them.
        const auto option = [this](const char *name) { return m_nav->item(QString::fromUtf8(name)); };
        const auto chosen = [&option](const char *name) {
            QQuickItem *found = option(name);
            return found && found->property("chosen").toBool();
        };
        // The names run filterOption, section, option. The section is needed because "全部" appears
        // in all three.
        const char *allModes = "filterOption-学习模式-全部";
        const char *traditional = "filterOption-学习模式-传统模式";
        QVERIFY(chosen(allModes) && !chosen(traditional));
        QVERIFY(chosen("filterOption-掌握状态-全部") && chosen("filterOption-复习状态-全部"));
        m_nav->click(option(traditional));
        QTRY_VERIFY(chosen(traditional) && !chosen(allModes));
        m_nav->click(option(allModes));
        QTRY_VERIFY(chosen(allModes) && !chosen(traditional));
        // "全部" is kept as no mode at all, not as a mode of its own.
        QVERIFY(!controller()->selectedLearningMode());
    }

    // The two flags vary independently. A hyphenated word such as "по-русски" counts as Ruzezon,
    // while two words or Latin letters do not; the pronounce button depends only on a
    // pronunciation being there.
    void detailSections_data()
    {
        QTest::addColumn<Json>("word");
        QTest::addColumn<bool>("ruzezon");
        QTest::addColumn<bool>("pronounceButton");
        QTest::addRow("Ruzezon word") << learned("w1", "книга", "KNI-ga") << true << true;
        QTest::addRow("Ruzezon, no pronunciation") << learned("w1", "по-русски", nullptr) << true << false;
        QTest::addRow("phrase") << learned("w1", "добрый день", "DOB-ryj") << false << true;
        QTest::addRow("Latin letters") << learned("w1", "kniga", "KNI-ga") << false << true;
    }
    void detailSections()
    {
        QFETCH(Json, word);
        QFETCH(bool, ruzezon);
        QFETCH(bool, pronounceButton);
        // The word under test goes second, so index 1 is the last word: the position reads 2/2,
        // "nextWord" is off and "previousWord" is on.
        openList(Json::array({learned("w0", "дом", nullptr), word}));
        m_nav->open(QStringLiteral("/learning-record/detail"), QVariantMap{{u"wordIndex"_qs, 1}});
        QTRY_VERIFY(m_nav->item(QStringLiteral("wordDetailPage")));
        QTRY_COMPARE(controller()->currentWordIndex(), 1);
        QQuickItem *pager = item("wordDetailPager");
        QTRY_COMPARE(pager->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(pager->property("currentItem").value<QQuickItem *>());
        // Searches inside the pager's current page only, because other pages may hold items of the
        // same names.
        const auto opened = [pager](const char *name) {
            return pager->property("currentItem").value<QQuickItem *>()->findChild<QQuickItem *>(QString::fromLatin1(name));
        };
        QCOMPARE(textOf(opened("wordDetailPosition")), u"2/2"_qs);
        QTRY_COMPARE(shown(item("pronounceButton")), pronounceButton);
        // The line needs both: the phrase row has a pronunciation and a button, yet shows no line.
        QCOMPARE(opened("wordDetailPronunciation")->isVisible(), ruzezon && pronounceButton);
        QCOMPARE(opened("wordDetailDeclension")->isVisible(), ruzezon);
        QVERIFY(!opened("nextWord")->isEnabled());
        QVERIFY(opened("previousWord")->isEnabled());
        // The users' recordings of the shown word, on the shown page only.
        QTRY_VERIFY(opened("wordPronunciationTab"));
        QCOMPARE(opened("wordPronunciationTab")->property("wordId").toString(), u"w1"_qs);
        // Counted over the whole window, so a tab built for w0 as well would make it two.
        QCOMPARE(m_nav->items(u"wordPronunciationTab"_qs).size(), 1);
    }

    // Keyboard alone: ← → PgUp PgDn turn the word, never past the ends; Tab
    // reaches the shown word's "上一个" and "下一个", which Enter and Space press.
    void detailKeys_data()
    {
        // The list has three words, so indexes run from 0 to 2; in the two end rows "from" and
        // "to" are equal.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addRow("→ on") << 0 << int(Qt::Key_Right) << 1;
        QTest::addRow("PgDn on") << 1 << int(Qt::Key_PageDown) << 2;
        QTest::addRow("← back") << 2 << int(Qt::Key_Left) << 1;
        QTest::addRow("PgUp back") << 1 << int(Qt::Key_PageUp) << 0;
        QTest::addRow("← at the first word") << 0 << int(Qt::Key_Left) << 0;
        QTest::addRow("→ at the last word") << 2 << int(Qt::Key_Right) << 2;
        QTest::addRow("Enter on 下一个") << 0 << int(Qt::Key_Return) << 1;
        QTest::addRow("Space on 上一个") << 2 << int(Qt::Key_Space) << 1;
    }
    void detailKeys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        openList(Json::array(
            {learned("w0", "дом", nullptr), learned("w1", "книга", "KNI-ga"), learned("w2", "вода", nullptr)}));
        m_nav->open(QStringLiteral("/learning-record/detail"), QVariantMap {{u"wordIndex"_qs, from}});
        QQuickItem *pager = nullptr;
        // The assignment runs again on each try until the pager exists; the extra parentheses keep
        // it one macro argument meant as an assignment.
        QTRY_VERIFY((pager = item("wordDetailPager")));
        QTRY_COMPARE(pager->property("currentIndex").toInt(), from);
        QTRY_VERIFY(pager->property("currentItem").value<QQuickItem *>());
        QVERIFY(NavigationFixture::settle());
        // Enter and Space act on a focused button, so these rows tab to it first; the other keys
        // go straight to the page.
        if (key == Qt::Key_Return || key == Qt::Key_Space) {
            const QString button = key == Qt::Key_Return ? u"nextWord"_qs : u"previousWord"_qs;
            QVERIFY(m_nav->tabTo(button));
            // Only the shown word's buttons are in the chain.
            QCOMPARE(m_nav->window()->activeFocusItem(),
                pager->property("currentItem").value<QQuickItem *>()->findChild<QQuickItem *>(button));
        }
        m_nav->key(Qt::Key(key));
        QTRY_COMPARE(controller()->currentWordIndex(), to);
        QTRY_COMPARE(pager->property("currentIndex").toInt(), to);
        // In the end rows the comparisons above hold at once. The pause gives an unwanted or
        // second turn time to show before the index is read again.
        QTest::qWait(50);
        QCOMPARE(controller()->currentWordIndex(), to);
    }

    // "上一个" and "下一个" read in both themes: filled with the primary
    // colour while they lead somewhere, not with the page's own.
    void detailStepButtons_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }
    void detailStepButtons()
    {
        QFETCH(bool, dark);
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme);
        // toggleTheme() flips the mode, so it is called only when the mode differs from the one
        // wanted.
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        // A failed check returns from the function early; the guard still runs then and leaves the
        // light theme for the next test.
        const auto restoreTheme = qScopeGuard([theme] {
            if (theme->isDarkMode())
                theme->toggleTheme();
        });
        openList(Json::array({learned("w0", "дом", nullptr), learned("w1", "книга", "KNI-ga")}));
        m_nav->open(QStringLiteral("/learning-record/detail"), QVariantMap{{u"wordIndex"_qs, 0}});
        QQuickItem *pager = nullptr;
        QTRY_VERIFY((pager = item("wordDetailPager")));
        QTRY_VERIFY(pager->property("currentItem").value<QQuickItem *>());
        QVERIFY(NavigationFixture::settle());
        auto *page = pager->property("currentItem").value<QQuickItem *>();
        QQuickItem *next = page->findChild<QQuickItem *>(u"nextWord"_qs);
        QQuickItem *previous = page->findChild<QQuickItem *>(u"previousWord"_qs);
        // At index 0 of two words only the step forward leads somewhere, which gives one enabled
        // and one disabled button to compare.
        QVERIFY(next->isEnabled() && !previous->isEnabled());
        const auto fill = [](QQuickItem *button) {
            return button->property("background").value<QQuickItem *>()->property("color").value<QColor>();
        };
        const QColor label = next->findChild<QQuickItem *>(u"stepButtonLabel"_qs)->property("color").value<QColor>();
        QCOMPARE(fill(next), DesignTokens::primary());
        // The label is measured against the fill actually drawn, in whichever theme the row chose.
        QVERIFY2(Contrast::ratio(label, fill(next)) >= Contrast::text, qPrintable(label.name()));
        // Off, it stays as the theme draws an unavailable button.
        QVERIFY(fill(previous) != DesignTokens::primary());
    }

    void detailWithoutWord()
    {
        // With no words and no wordIndex there is nothing to show, so the page must give its error
        // view.
        openList(Json::array());
        m_nav->open(QStringLiteral("/learning-record/detail"));
        QTRY_VERIFY(shown(item("wordDetailError")));
        // Passes for a hidden button and for one that was never built.
        QVERIFY(!shown(item("feedbackButton")));
    }
};

QY_REGISTER_TEST(TestLearningRecordPages);

#include "tst_learning_record_pages.moc"
