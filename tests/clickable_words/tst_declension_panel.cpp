/*
 * Drives the declension panel against a fake server, then checks which card its widget shows. A
 * test stores its replies first, sets a word, and waits for loading to end before it reads the
 * results. The panel asks for the smart analysis first and for the root analysis only once that
 * has succeeded, which the request counts rely on. Clock and server are made anew for each run, so
 * no reply or count carries over.
 */
#include "../widgets/widget_test.h"
#include "fake_clock.h"
#include "fake_morphology_server.h"
#include "domain/morphology/declension_panel.h"
#include "domain/morphology/morphology_service.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Replies are stored and requests counted under these same paths, so both must be the ones the
// panel asks for.
const QString smartPath = QStringLiteral("/api/morph/smart-analysis");
const QString rootPath = QStringLiteral("/api/morph/root-aspect-analysis");
using Reply = FakeHttpServer::Reply;

// Answers as if `word` had been analysed as a noun, with the word itself as the only normal form.
// analysedWord reads that form back, which tells a test whose answer the panel holds. `delayMs`
// holds the reply back.
Reply smart(const QString &word, int delayMs = 0)
{
    // In this brace syntax a list made up of pairs that start with a string becomes an object, so
    // Json::array spells out where a list is meant.
    const Json body {{"input", word.toStdString()}, {"primary_pos", "NOUN"},
        {"analysis",
            {{"normal_forms", {{"normal_forms", Json::array({word.toStdString()})}}},
                {"pos_tagging",
                    {{"pos_tags",
                        Json::array(
                            {Json {{"word", word.toStdString()}, {"grammemes", {"NOUN", "masc", "sing"}}}})}}}}}};
    Reply reply = Reply::json(QByteArray::fromStdString(body.dump()));
    reply.delayMs = delayMs;
    return reply;
}

// Names дом whichever word was asked. The tests look only at whether a root result is there, so it
// serves for кот as well.
Reply rootAspect()
{
    return Reply::json(R"({"input":"дом","root":"дом"})");
}

// Empty when there is no result, and also when a result has no normal forms, since value(0) of an
// empty list is an empty string.
QString analysedWord(const DeclensionPanel &panel)
{
    const QVariant result = panel.smartResult();
    return result.isValid() ? result.value<SmartAnalysisResult>().normalForms().value(0) : QString();
}
} // namespace

// The declension panel asks for Ruzezon words only, keeps only the latest
// request's answers, and falls back to its cards on failures.
class TestDeclensionPanel : public QObject
{
    Q_OBJECT

    // Time stands still, so no request runs into its time-out.
    std::unique_ptr<FakeClock> m_clock;
    // Declared after the clock, so it is destroyed before it, the same order as in cleanup.
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    // Points into m_morphology and owns nothing, so it is valid only between init and cleanup.
    FakeHttpServer *m_server = nullptr;

private Q_SLOTS:
    // Qt Test runs this before each data row, not just once for each slot.
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_server = &m_morphology->server;
    }
    void cleanup()
    {
        m_server = nullptr;
        m_morphology.reset();
        m_clock.reset();
    }

    void whichWordsAreAsked_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("asked"); // empty: no request
        QTest::addRow("plain") << u"дом"_qs << u"дом"_qs;
        QTest::addRow("hyphenated") << u"кто-то"_qs << u"кто-то"_qs;
        // The spaces go but the capital stays: the request carries Дом, not дом.
        QTest::addRow("trimmed for the test and the requests") << u"  Дом "_qs << u"Дом"_qs;
        QTest::addRow("phrase") << u"мой дом"_qs << QString();
        QTest::addRow("latin") << u"house"_qs << QString();
        // The panel does not strip the mark itself. Words tapped in ClickableText arrive without
        // it.
        QTest::addRow("stress accent") << u"до\u0301м"_qs << QString();
        QTest::addRow("digit") << u"дом1"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void whichWordsAreAsked()
    {
        QFETCH(QString, word);
        QFETCH(QString, asked);
        m_server->setReply(smartPath, smart(asked));
        m_server->setReply(rootPath, rootAspect());
        DeclensionPanel panel;
        panel.setWord(word);
        if (asked.isEmpty()) {
            // Nothing signals that a request was not made, so one that should not exist gets 50 ms
            // to show up before the list is checked.
            QTest::qWait(50);
            QVERIFY(m_server->requests().isEmpty());
            QVERIFY(!panel.loading());
            QVERIFY(!panel.smartResult().isValid());
            return;
        }
        // Checked before the event loop runs. Otherwise the wait below would pass at once if
        // nothing had been started.
        QVERIFY(panel.loading());
        // Loading covers both requests, so the root result can be checked straight after it ends.
        QTRY_VERIFY(!panel.loading());
        QVERIFY(!panel.error());
        QCOMPARE(analysedWord(panel), asked);
        QVERIFY(panel.rootAspectResult().isValid());
        for (const QString &path : {smartPath, rootPath}) {
            const QList<FakeHttpServer::Request> requests = m_server->requestsTo(path);
            QCOMPARE(requests.size(), 1);
            // The Cyrillic word travels percent-encoded; FullyDecoded turns it back into letters.
            QCOMPARE(requests.first().query.queryItemValue(u"word"_qs, QUrl::FullyDecoded), asked);
            QCOMPARE(requests.first().query.queryItemValue(u"language"_qs), u"ru"_qs);
        }
    }

    // A change of word while the first is analysed: only the second shows,
    // also when the second is not asked at all.
    void aNewWordDropsTheOldAnswer_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shown");
        QTest::addRow("another word") << u"кот"_qs << u"кот"_qs;
        QTest::addRow("a word that is not asked") << u"cat"_qs << QString();
    }
    void aNewWordDropsTheOldAnswer()
    {
        QFETCH(QString, second);
        QFETCH(QString, shown);
        // Replies are used up in the order of the requests: дом gets the one held back for 300 ms,
        // кот the quick one. In the second row the quick reply stays unused.
        m_server->setReplies(smartPath, {smart(u"дом"_qs, 300), smart(u"кот"_qs)});
        m_server->setReply(rootPath, rootAspect());
        DeclensionPanel panel;
        panel.setWord(u"дом"_qs);
        // The first request must have reached the server before the word changes, or кот could be
        // given the slow reply meant for дом.
        QTRY_COMPARE(m_server->requestsTo(smartPath).size(), 1);
        panel.setWord(second);
        // Longer than the 300 ms delay, so the late answer for дом has had its chance to overwrite
        // the newer word. Without this wait the test would end before that answer came.
        QTest::qWait(500);
        QTRY_VERIFY(!panel.loading());
        QCOMPARE(analysedWord(panel), shown);
        QVERIFY(!panel.error());
    }

    void failuresAndRetry()
    {
        // The first attempt fails and the retry succeeds.
        m_server->setReplies(smartPath, {Reply::json("{}", 500), smart(u"дом"_qs)});
        // One reply is enough: the first attempt stops at the failed smart analysis and never asks
        // for the root.
        m_server->setReplies(rootPath, {Reply::json("{}", 500)});
        DeclensionPanel panel;
        panel.setWord(u"дом"_qs);
        QTRY_VERIFY(panel.error());
        QVERIFY(!panel.loading());
        QVERIFY(!panel.smartResult().isValid());

        // The retry asks both again; the root analysis failing alone still
        // shows the analysis.
        panel.analyze();
        // The retry clears the error at once, before an answer is in.
        QVERIFY(panel.loading());
        QVERIFY(!panel.error());
        QTRY_VERIFY(!panel.loading());
        QVERIFY(!panel.error());
        QCOMPARE(analysedWord(panel), u"дом"_qs);
        // A failed root analysis leaves only its own result empty and does not count as the
        // panel's error.
        QVERIFY(!panel.rootAspectResult().isValid());
        // Two attempts, but a single root request, because the second attempt alone got that far.
        QCOMPARE(m_server->requestsTo(smartPath).size(), 2);
        QCOMPARE(m_server->requestsTo(rootPath).size(), 1);
    }

    // The panel is destroyed while its first request is still waiting for the reply. If the answer
    // were handled all the same, a root request would follow it.
    void aPanelGoneTakesNoAnswer()
    {
        m_server->setReply(smartPath, smart(u"дом"_qs, 200));
        auto panel = std::make_unique<DeclensionPanel>();
        panel->setWord(u"дом"_qs);
        QTRY_COMPARE(m_server->requestsTo(smartPath).size(), 1);
        panel.reset();
        // Twice the reply's delay, so the answer has come by the time the requests are checked.
        QTest::qWait(400);
        QVERIFY(m_server->requestsTo(rootPath).isEmpty());
    }
};

// The panel's cards on screen.
class TestDeclensionWidget : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // `status` is that of the smart analysis; the root analysis succeeds in each row. For house
    // the status has no effect, as the word is not asked.
    void cardsOfThePanel_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("card");
        QTest::addRow("analysis") << u"дом"_qs << 200 << QByteArray("declensionAnalysis");
        QTest::addRow("server failure") << u"дом"_qs << 500 << QByteArray("declensionError");
        QTest::addRow("not Ruzezon") << u"house"_qs << 200 << QByteArray("declensionEmpty");
    }
    void cardsOfThePanel()
    {
        QFETCH(QString, word);
        QFETCH(int, status);
        QFETCH(QByteArray, card);
        // Declared before the window, so clock and server outlast it.
        FakeClock clock;
        FakeMorphologyServer morphology;
        FakeHttpServer &server = morphology.server;
        server.setReply(smartPath, status == 200 ? smart(u"дом"_qs) : Reply::json("{}", status));
        server.setReply(rootPath, rootAspect());
        {
            // The word is pasted into the QML source as it stands, which works as long as no row
            // holds a quote or a backslash.
            QmlWindow w("Window { width: 400; height: 300; DeclensionWidget { width: parent.width; word: \""
                + word.toUtf8() + "\" } }");
            QVERIFY(w.ok());
            QTRY_VERIFY(w.find(card.constData())->isVisible());
            // The four cards exist at the same time and differ in visibility, so a loading card
            // left on screen fails here too.
            for (const char *other : {"declensionAnalysis", "declensionError", "declensionEmpty", "declensionLoading"})
                if (card != other)
                    QVERIFY(!w.find(other)->isVisible());
            // smart() gives a single normal form, so exactly one item must show it.
            if (card == "declensionAnalysis")
                QCOMPARE(QmlWindow::itemsNamed(w.window()->contentItem(), u"morphologyNormalForm"_qs).size(), 1);
        }
    }
};

QY_REGISTER_TEST(TestDeclensionPanel);
QY_REGISTER_TEST(TestDeclensionWidget);
#include "tst_declension_panel.moc"
