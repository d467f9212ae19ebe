/*
 * Drives DeclensionQueryController, and then the QML page over it, against a scripted local server
 * and a fake clock. A query goes in through updateQuery() and analyze(), leaves as a request to
 * /api/analyze, and ends as a result, as toasts, or as an entry of the local pronoun table. The
 * tests read the outcome from the controller's state, from the collected toasts and copied texts,
 * and on the page from items found by name. Clock and server are set up before the controller and
 * torn down after it.
 */
#include "../design/design_fixture.h"
#include "../design/qml_window.h"
#include "fake_morphology_server.h"
#include "language_tools_fixture.h"
#include "framework/registry.h"
#include "modules/declension/declension_query_controller.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace DeclensionQueryTest {
using namespace LanguageToolsTest;
// An answer in the server's standard shape, with the record under data. newestQueryWins() also
// sends it for стол, so a normal form of студент there gives away an answer that should have been
// dropped.
const QByteArray studentAnswer =
    R"({"success": true, "data": {"normal_form": "студент", "pos": "NOUN", "gender": "masc", "number": "sing",
        "cases": {"nominative": "студент", "genitive": "студента", "dative": "студенту", "accusative": "студента",
                  "instrumental": "студентом", "prepositional": "студенте"}}})";
} // namespace DeclensionQueryTest

using namespace DeclensionQueryTest;

// The declension query page's controller: the word check, the answer, the
// toasts of each failure, the newest query winning and the copied table.
class TestDeclensionQuery : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    std::unique_ptr<DeclensionQueryController> m_controller;
    std::unique_ptr<CopiedTexts> m_copied;

    // The text is stored first, since analyze() takes no word and works on the stored query. The
    // answer may still be on its way on return, so callers wait on the controller's state.
    void query(const QString &typed)
    {
        m_controller->updateQuery(typed);
        m_controller->analyze();
    }
    int requests() const { return int(m_morphology->server.requestsTo(u"/api/analyze"_qs).size()); }

private Q_SLOTS:
    void init()
    {
        m_clock = laterClock();
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_controller = std::make_unique<DeclensionQueryController>();
        m_copied = std::make_unique<CopiedTexts>();
    }
    void cleanup()
    {
        // Reverse order of init(): the controller goes while the server and the clock it works
        // with still stand.
        m_copied.reset();
        m_controller.reset();
        m_morphology.reset();
        m_clock.reset();
    }

    // Rows with text in sent expect one request and a result; rows without it expect no request,
    // no result and one toast.
    void wordCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: nothing is sent
        QTest::addColumn<QString>("toast"); // empty: none
        const QString refused = u"提示:仅支持俄语单词查询"_qs;
        QTest::addRow("spaces around") << u"  студент "_qs << u"студент"_qs << QString();
        QTest::addRow("capitals, as typed") << u"СТУДЕНТ"_qs << u"СТУДЕНТ"_qs << QString();
        QTest::addRow("hyphenated") << u"кто-нибудь"_qs << u"кто-нибудь"_qs << QString();
        QTest::addRow("hyphens only") << u"--"_qs << u"--"_qs << QString();
        QTest::addRow("50 letters") << QString(50, u'а') << QString(50, u'а') << QString();
        QTest::addRow("empty") << u"   "_qs << QString() << u"提示:请输入俄语单词"_qs;
        QTest::addRow("two words") << u"мой дом"_qs << QString() << refused;
        // The controller refuses the combining mark that DeclensionService would strip, as the
        // first row of cleaning() in its own test shows.
        QTest::addRow("a stress mark") << u"до́ма"_qs << QString() << refused;
        QTest::addRow("Latin") << u"student"_qs << QString() << refused;
        // Too long a word gets the toast of a failed query, the same that outcomes() expects after
        // a 404, not the hint for a refused word.
        QTest::addRow("51 letters") << QString(51, u'а') << QString() << u"错误:查询失败，请稍后重试"_qs;
    }
    void wordCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        // For rows that send nothing the script is put on a lone hyphen, which no row types, so
        // the student answer cannot be handed to a word that slips through.
        m_morphology->answer(u"analyze"_qs, sent.isEmpty() ? u"-"_qs : sent, Reply::json(studentAnswer));
        const ShownToasts toasts;
        query(typed);
        QTRY_VERIFY(!m_controller->isLoadingValue());
        QCOMPARE(m_controller->query(), typed.trimmed());
        QCOMPARE(requests(), sent.isEmpty() ? 0 : 1);
        QCOMPARE(m_controller->hasResult(), !sent.isEmpty());
        QCOMPARE(toasts.shown(), toast.isEmpty() ? QStringList() : QStringList {toast});
    }

    // An answer from the server, a failure, and a failure covered by the pronoun table. The failed
    // row expects two toasts in this order: the service's own, carrying the server's message, then
    // the controller's general one.
    void outcomes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("normalForm"); // empty: no table
        QTest::addColumn<QStringList>("toasts");
        QTest::addRow("студент") << u"студент"_qs << true << u"студент"_qs << QStringList();
        QTest::addRow("unknown word") << u"стол"_qs << true << QString()
                                      << QStringList {
                                             u"错误:变格查询异常: not found"_qs, u"错误:查询失败，请稍后重试"_qs};
        QTest::addRow("меня, server stopped") << u"меня"_qs << false << u"я"_qs << QStringList();
    }
    void outcomes()
    {
        QFETCH(QString, word);
        QFETCH(bool, serverUp);
        QFETCH(QString, normalForm);
        QFETCH(QStringList, toasts);
        m_morphology->answer(u"analyze"_qs, u"студент"_qs, Reply::json(studentAnswer));
        // The reply for the whole path serves words without an answer of their own, so стол gets
        // the 404 while студент still gets its record.
        m_morphology->server.setReply(u"/api/analyze"_qs, Reply::json(R"({"error": {"message": "not found"}})", 404));
        if (!serverUp)
            MorphologyService::baseUrl = u"http://127.0.0.1:9"_qs;
        const ShownToasts shown;
        query(word);
        // Loading has to be seen as true first, or the wait below could pass before the query had
        // begun.
        QVERIFY(m_controller->isLoadingValue());
        QTRY_VERIFY(!m_controller->isLoadingValue());
        QCOMPARE(shown.shown(), toasts);
        QCOMPARE(m_controller->hasResult(), !normalForm.isEmpty());
        if (!normalForm.isEmpty())
            QCOMPARE(m_controller->result()->normalForm, normalForm);
    }

    // A new query drops the table at once; an answer it outran is dropped.
    void newestQueryWins()
    {
        m_morphology->answer(u"analyze"_qs, u"студент"_qs, Reply::json(studentAnswer));
        query(u"студент"_qs);
        QTRY_VERIFY(m_controller->hasResult());

        // Held back for 300 ms so that it arrives after меня has been settled. Its body says
        // студент, so taking it would change the normal form from я.
        m_morphology->answer(u"analyze"_qs, u"стол"_qs, {.body = studentAnswer, .delayMs = 300});
        QSignalSpy changes(m_controller.get(), &DeclensionQueryController::resultChanged);
        query(u"стол"_qs);
        QVERIFY(!m_controller->hasResult());
        QVERIFY(m_controller->isLoadingValue());
        query(u"меня"_qs); // the server answers 404 at once: the table's record
        QTRY_VERIFY(!m_controller->isLoadingValue());
        QCOMPARE(m_controller->result()->normalForm, u"я"_qs);
        QTRY_COMPARE(requests(), 3);
        // Longer than the 300 ms delay, so the late answer has had its time before the result is
        // read again.
        QTest::qWait(400);
        QCOMPARE(m_controller->result()->normalForm, u"я"_qs);
        // The query for стол clears the table, one signal; меня finds it already cleared and adds
        // only the signal of its own table.
        QCOMPARE(changes.size(), 2); // cleared, then the table
    }

    // The gender is left unset and the last form empty, to show that missing values keep their
    // label: the gender leaves two spaces before the number's label, the prepositional a space
    // after its colon.
    void copiedTable()
    {
        AnalysisData data;
        data.normalForm = u"студент"_qs;
        data.pos = u"NOUN"_qs;
        data.number = u"sing"_qs;
        data.cases = {u"студент"_qs, u"студента"_qs, u"студенту"_qs, u"студента"_qs, u"студентом"_qs, QString()};
        const QString text = DeclensionQueryController::tableText(data);
        QCOMPARE(text,
            u"=== 名词/形容词变格查询 ===\n"
            u"原型: студент\n"
            u"词性: NOUN\n"
            u"性:  数: sing\n"
            u"\n"
            u"主格: студент\n"
            u"生格: студента\n"
            u"与格: студенту\n"
            u"宾格: студента\n"
            u"工具格: студентом\n"
            u"前置格: \n"_qs);
        // Title, normal form, part of speech, gender with number and the blank line make 5, the
        // cases 6; the last line ends with a break too.
        QCOMPARE(text.count(u'\n'), 11);
    }

    // Without a result nothing is copied and a hint is shown; with one, the copy is exactly what
    // tableText() gives.
    void copyButton()
    {
        const ShownToasts toasts;
        m_controller->copyTable();
        QVERIFY(m_copied->texts.isEmpty());
        m_morphology->answer(u"analyze"_qs, u"студент"_qs, Reply::json(studentAnswer));
        query(u"студент"_qs);
        QTRY_VERIFY(m_controller->hasResult());
        QCOMPARE(m_controller->summaryLine(), u"原型: студент · 词性: NOUN · 性: masc · 数: sing"_qs);
        m_controller->copyTable();
        QCOMPARE(m_copied->texts, QStringList {DeclensionQueryController::tableText(*m_controller->result())});
        QCOMPARE(toasts.shown(), (QStringList {u"提示:暂无可复制的结果"_qs, u"成功:已复制变格表"_qs}));
    }
};

// The page over its controller: placeholder, loading and table by state,
// the field and buttons by keyboard, the server's texts drawn as plain text.
class TestDeclensionQueryPage : public QObject
{
    Q_OBJECT
    using Reply = FakeHttpServer::Reply;

    std::unique_ptr<DesignFixture> m_fixture;
    // The query's time-out waits on it: no wait passes by itself.
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    // Not owned here: good from put() in init() until remove() in cleanup(), after which it is set
    // to null.
    DeclensionQueryController *m_controller = nullptr;
    std::unique_ptr<CopiedTexts> m_copied;

    // False for a missing item as well as for a hidden one.
    static bool shown(const QmlWindow &window, const char *name)
    {
        const QQuickItem *item = window.find(name);
        return item && item->isVisible();
    }
    // Rows of the table are the Repeater's, not children of the page.
    static QQuickItem *tableItem(const QmlWindow &window, const char *name)
    {
        // Gives null when no item bears the name.
        return QmlWindow::itemsNamed(window.window()->contentItem(), QString::fromLatin1(name)).value(0);
    }

private Q_SLOTS:
    void init()
    {
        // Set anew for every test function, because Qt Test drops these patterns when one ends.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_fixture = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_fixture->start(false));
        m_clock = laterClock();
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_controller = Registry::instance().put<DeclensionQueryController>(new DeclensionQueryController);
        m_copied = std::make_unique<CopiedTexts>();
    }
    void cleanup()
    {
        m_copied.reset();
        Registry::instance().remove<DeclensionQueryController>();
        m_controller = nullptr;
        m_morphology.reset();
        m_clock.reset();
        m_fixture.reset();
    }

    void queryByKeyboard()
    {
        // The 200 ms delay leaves time to see the loading state between placeholder and table.
        m_morphology->answer(u"analyze"_qs, u"студент"_qs, {.body = studentAnswer, .delayMs = 200});
        const QmlWindow window("import Queyan.Declension\nWindow { width: 800; height: 700\n"
                               "DeclensionQueryPage { anchors.fill: parent } }");
        QVERIFY(window.ok());
        QVERIFY(shown(window, "declensionPlaceholder"));
        QVERIFY(!shown(window, "declensionResultCard"));

        QQuickItem *field = window.find("declensionWordField");
        field->forceActiveFocus();
        QTest::keyClick(window.window(), 'x'); // a keystroke reaches the field
        QTRY_COMPARE(m_controller->query(), u"x"_qs);
        field->setProperty("text", u"студент"_qs);
        QCOMPARE(m_controller->query(), u"студент"_qs);
        QTest::keyClick(window.window(), Qt::Key_Tab);
        QTest::keyClick(window.window(), Qt::Key_Return); // the query button
        QTRY_VERIFY(shown(window, "declensionLoading"));
        QVERIFY(!shown(window, "declensionPlaceholder"));
        QTRY_VERIFY(shown(window, "declensionResultCard"));
        QVERIFY(!shown(window, "declensionLoading"));

        QCOMPARE(window.find("declensionSummary")->property("text").toString(),
            u"原型: студент · 词性: NOUN · 性: masc · 数: sing"_qs);
        // Forms are numbered from 0, so 5 is the sixth, the prepositional.
        QCOMPARE(tableItem(window, "declensionForm5")->property("text").toString(), u"студенте"_qs);
        window.click(window.find("declensionCopyButton"));
        QCOMPARE(m_copied->texts.size(), 1);
    }

    // On a wide window the field's row stands in the column of the hero and
    // the result card, and the word queried shows in the field however the
    // query was given.
    void wideColumnAndQueriedWord()
    {
        m_morphology->answer(u"analyze"_qs, u"студент"_qs, {.body = studentAnswer});
        const qreal widthBefore = ScreenUtils::instance()->width();
        m_clock->advance(ScreenUtils::minIntervalMs);
        ScreenUtils::instance()->didChangeMetrics(1280);
        // ScreenUtils outlives this test, and a failing check returns early, so a scope guard puts
        // the width back. The clock steps on by minIntervalMs before either change of width.
        const auto restoreWidth = qScopeGuard([&] {
            m_clock->advance(ScreenUtils::minIntervalMs);
            ScreenUtils::instance()->didChangeMetrics(widthBefore);
        });
        QVERIFY(ScreenUtils::instance()->isLargeScreen());
        const QmlWindow window("import Queyan.Declension\nWindow { width: 1280; height: 800\n"
                               "DeclensionQueryPage { anchors.fill: parent } }");
        QVERIFY(window.ok());
        m_controller->updateQuery(u"студент"_qs);
        m_controller->analyze();
        QTRY_VERIFY(shown(window, "declensionResultCard"));
        QCOMPARE(window.find("declensionWordField")->property("text").toString(), u"студент"_qs);

        // Scene coordinates let items with different parents be compared.
        const auto across = [](const QQuickItem *item) {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return std::pair(box.left(), box.right());
        };
        const auto hero = across(window.find("declensionHero"));
        QVERIFY2(hero.second - hero.first < 1280 - 2 * 20, "the column is narrower than the window");
        QCOMPARE(across(window.find("declensionInputRow")), hero);
        QCOMPARE(across(window.find("declensionResultCard")), hero);

        // Typing goes on from the word shown; a space at its end is the user's.
        QQuickItem *field = window.find("declensionWordField");
        // The controller trims this to the студент it already holds; the field must not be
        // overwritten with that trimmed word.
        field->setProperty("text", u"студент "_qs);
        QCOMPARE(m_controller->query(), u"студент"_qs);
        QCOMPARE(field->property("text").toString(), u"студент "_qs);
    }

    void serverTextIsPlain()
    {
        // Tags in the data could be drawn as markup under the Text item's default format, which
        // guesses rich text from the content.
        m_morphology->answer(u"analyze"_qs, u"дом"_qs,
            Reply::json(R"({"cases": {"nominative": "<b>дом</b>"}, "normal_form": "<i>дом</i>"})"));
        const QmlWindow window("import Queyan.Declension\nWindow { width: 500; height: 700\n"
                               "DeclensionQueryPage { anchors.fill: parent } }");
        m_controller->updateQuery(u"дом"_qs);
        m_controller->analyze();
        QTRY_VERIFY(shown(window, "declensionResultCard"));
        for (QQuickItem *text : {window.find("declensionSummary"), tableItem(window, "declensionForm0")}) {
            QVERIFY(text);
            QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(tableItem(window, "declensionForm0")->property("text").toString(), u"<b>дом</b>"_qs);
    }
};

// Both classes are declared in this .cpp, so their meta-object code comes from the .moc included
// at the end.
QY_REGISTER_TEST(TestDeclensionQuery);
QY_REGISTER_TEST(TestDeclensionQueryPage);
#include "tst_declension_query.moc"
