/*
 * Checks the word stress view at two levels. Some tests drive a WordStressState directly over a
 * scripted service, which allows exact confidences, failures and late answers; the others load
 * WordStressWidget in a QML window against a fake server and inspect the items found by object
 * name. Setting a word starts an asynchronous look-up, so a test polls for the end of loading or
 * for the expected text before it compares anything. The fake service is shared between the
 * fixture and the state, which lets a test change its script and read back which words were asked.
 */
#include "../widgets/widget_test.h"
#include "domain/morphology/word_stress_state.h"
#include "fake_clock.h"
#include "platform/share_platform.h"
#include "stress_fixture.h"

#include <QPointer>
#include <QTest>

using namespace StressFixture;

namespace WordStressViewTest {

// Carries only a signal. A coroutine awaiting release() stays suspended until the test emits it,
// so the test decides when a held answer arrives.
class WordHold : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void release();
};

// Scripted answers by word; a word in `held` waits for `hold`.
struct ScriptedStress : StressService
{
    QHash<QString, Result<StressResult>> answers;
    QStringList held;
    QPointer<WordHold> hold;
    QStringList asked;

    // The word is noted before the possible suspension, so `asked` also lists look-ups that are
    // still waiting. With no hold set, or with the hold already destroyed and the QPointer null,
    // even a word in `held` is answered at once.
    QCoro::Task<Result<StressResult>> getStress(QString word) override
    {
        asked.append(word);
        if (held.contains(word) && hold)
            co_await qCoro(hold.data(), &WordHold::release);
        // A word without a script still gives a StressResult, one that reports failure. That
        // differs from Result::failure, which a test has to insert itself.
        co_return answers.value(word, StressResult::failure(word, QStringLiteral("未知")));
    }
};

StressResult stressed(const QString &form, double confidence, bool hasStress = true)
{
    StressResult result;
    result.success = true;
    result.stressedWord = form;
    result.confidence = confidence;
    result.hasStress = hasStress;
    return result;
}

} // namespace WordStressViewTest

using namespace WordStressViewTest;

// The word stress view: what it draws for each answer, its badge, its two
// styles, and that it asks once per word and keeps only the current word's
// answer.
class TestWordStressView : public WidgetTest
{
    Q_OBJECT

    std::shared_ptr<ScriptedStress> m_stress;

    // Gives a state with no QML around it. The service is set before the caller sets a word, so
    // the look-up goes to the script.
    std::unique_ptr<WordStressState> stateOver()
    {
        auto state = std::make_unique<WordStressState>();
        state->setService(m_stress);
        return state;
    }

private Q_SLOTS:
    void init()
    {
        WidgetTest::init();
        // A new fake for each test function and data row keeps answers, held words and the `asked`
        // list from leaking into the next one.
        m_stress = std::make_shared<ScriptedStress>();
    }

    void badges_data()
    {
        QTest::addColumn<double>("confidence");
        QTest::addColumn<bool>("hasStress");
        QTest::addColumn<QString>("label");
        // The values sit on both sides of each threshold: 0.7 is still 高 and 0.69 is 中, 0.4 is
        // still 中 and 0.39 falls below it. Only in that lowest band does hasStress change the
        // label, from 低 to 无数据.
        for (const bool hasStress : {true, false}) {
            const char *kind = hasStress ? "with stress" : "no stress";
            QTest::addRow("0.7, %s", kind) << 0.7 << hasStress << u"高"_qs;
            QTest::addRow("0.69, %s", kind) << 0.69 << hasStress << u"中"_qs;
            QTest::addRow("0.4, %s", kind) << 0.4 << hasStress << u"中"_qs;
            QTest::addRow("0.39, %s", kind) << 0.39 << hasStress << (hasStress ? u"低"_qs : u"无数据"_qs);
        }
    }
    void badges()
    {
        QFETCH(double, confidence);
        QFETCH(bool, hasStress);
        QFETCH(QString, label);
        m_stress->answers.insert(u"дом"_qs, stressed(u"до\u0301м"_qs, confidence, hasStress));
        const auto state = stateOver();
        state->setWord(u"дом"_qs);
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->badgeLabel(), label);
        QVERIFY(state->successful());
        // An answer without a stress draws nothing, badge included.
        QCOMPARE(state->shown(), hasStress);
        QCOMPARE(state->stressed(), hasStress);
    }

    void drawsNothingWithoutAStress_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("answer"); // "": the fake does not know the word (404)
        QTest::addColumn<bool>("asked");
        QTest::addRow("blank word") << u"  "_qs << QByteArray() << false;
        QTest::addRow("empty word") << QString() << QByteArray() << false;
        QTest::addRow("failed look-up") << u"ыыы"_qs << QByteArray() << true;
        QTest::addRow("unsuccessful answer") << u"дом"_qs << QByteArray(R"({"success":false,"error":"未知"})") << true;
        QTest::addRow("no stress") << u"дом"_qs << answerJson(u"дом"_qs, u"дом"_qs, 0.1, false) << true;
    }
    void drawsNothingWithoutAStress()
    {
        QFETCH(QString, word);
        QFETCH(QByteArray, answer);
        QFETCH(bool, asked);
        Server server;
        // With no answer scripted the server is left as it is, so the blank and failed rows differ
        // only in whether a request is expected.
        if (!answer.isEmpty())
            server.answer(word, answer);
        // The rectangle after the widget is a probe: in a Column its y stays 0 only if the widget
        // above takes no height and no spacing.
        QmlWindow w("Window { width: 300; height: 200; Column { width: parent.width; WordStressWidget { word: \""
            + word.toUtf8()
            + "\"; showLoading: true }\nRectangle { objectName: \"after\"; width: 10; height: 10 } } }");
        QVERIFY(w.ok());
        auto *view = w.find("wordStressWidget");
        QTRY_VERIFY(!w.find<WordStressState>("wordStressState")->loading());
        // The comparison is between two booleans: a blank or empty word must leave the request
        // list empty, and the other rows must have put something in it.
        QTRY_COMPARE(server.single().isEmpty(), !asked);
        QVERIFY(!view->isVisible());
        QCOMPARE(view->implicitHeight(), 0.0);
        QTRY_COMPARE(w.find("after")->y(), 0.0); // it takes no space, once the column is laid out again
    }

    void aFailedCheckShowsThePlainWord()
    {
        // Here the Result itself fails, so there is no StressResult at all. Unlike an answer
        // without a stress, this keeps shown() true, with stressed() false and the message in
        // errorText().
        m_stress->answers.insert(u"дом"_qs, Result<StressResult>::failure(u"resolver broken"_qs));
        const auto state = stateOver();
        state->setWord(u"дом"_qs);
        QTRY_VERIFY(!state->loading());
        QVERIFY(state->shown());
        QVERIFY(!state->stressed());
        QCOMPARE(state->errorText(), u"resolver broken"_qs);
    }

    void styles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QColor>("color");
        QTest::addRow("standard: primary colour and badge") << u"Standard"_qs << true << QColor();
        // The colour column has two meanings: a valid colour must be matched exactly, while the
        // invalid QColor() of the standard row means that the text must not take the caller's
        // #123456.
        QTest::addRow("minimal: the caller's colour, no badge") << u"Minimal"_qs << false << QColor(u"#123456"_qs);
    }
    void styles()
    {
        QFETCH(QString, style);
        QFETCH(bool, badge);
        QFETCH(QColor, color);
        Server server;
        server.answer(u"молоко"_qs, answerJson(u"молоко"_qs, u"молоко\u0301"_qs, 0.95));
        QmlWindow w("Window { width: 300; height: 200; WordStressWidget { width: parent.width; word: \"молоко\"; "
                    "textColor: \"#123456\"; showCopyButton: true; displayStyle: WordStressDisplayStyle."
            + style.toUtf8() + " } }");
        QVERIFY(w.ok());
        auto *text = w.find("wordStressText");
        QTRY_COMPARE(text->property("text").toString(), u"молоко\u0301"_qs);
        QVERIFY(w.find("wordStressWidget")->isVisible());
        QCOMPARE(w.find("wordStressBadge")->isVisible(), badge);
        if (badge)
            QCOMPARE(w.find("wordStressBadgeText")->property("text").toString(), u"可信度: 高"_qs);
        if (color.isValid())
            QCOMPARE(text->property("color").value<QColor>(), color);
        else
            QVERIFY(text->property("color").value<QColor>() != QColor(u"#123456"_qs));
        QVERIFY(w.find("wordStressCopy")->isVisible());
    }

    void asksOncePerWord()
    {
        Server server;
        QVERIFY(server.loadWords());
        QmlWindow w("Window { id: window; width: 300; height: 200; property string word: \"замок\"\n"
                    "WordStressWidget { width: parent.width; word: window.word } }");
        QVERIFY(w.ok());
        auto *text = w.find("wordStressText");
        QTRY_COMPARE(text->property("text").toString(), u"за\u0301мок"_qs);
        // Assigning an equal value must not start a look-up. Three values are given in all, замок
        // twice and мама once, and two requests are expected.
        w.window()->setProperty("word", u"замок"_qs); // rebuilt with the same word
        w.window()->setProperty("word", u"мама"_qs);
        QTRY_COMPARE(text->property("text").toString(), u"ма\u0301ма"_qs);
        QCOMPARE(server.single().size(), 2);
        // Each look-up is the word exactly as given.
        QVERIFY(Server::bodyOf(server.single().constLast()) == Json({{"word", "мама"}}));
    }

    void keepsOnlyTheCurrentWordsAnswer()
    {
        WordHold hold;
        m_stress->hold = &hold;
        // Only the first word is held, so the second one overtakes it and is stored while the
        // first is still suspended.
        m_stress->held = {u"первый"_qs};
        m_stress->answers.insert(u"первый"_qs, stressed(u"пе\u0301рвый"_qs, 0.9));
        m_stress->answers.insert(u"второй"_qs, stressed(u"второ\u0301й"_qs, 0.3));
        const auto state = stateOver();
        state->setWord(u"первый"_qs);
        state->setWord(u"второй"_qs);
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->stressedWord(), u"второ\u0301й"_qs);
        Q_EMIT hold.release(); // the earlier word's answer comes last
        // Nothing should change here, so there is no condition to poll for. The wait gives the
        // resumed look-up time to deliver its answer before the old values are compared again.
        QTest::qWait(10);
        QCOMPARE(state->stressedWord(), u"второ\u0301й"_qs);
        QCOMPARE(state->badgeLabel(), u"低"_qs);

        // Another word drops the stored answer at once; a blank one is not asked.
        state->setWord(u" "_qs);
        QVERIFY(!state->shown());
        QCOMPARE(state->stressedWord(), QString());
        // The blank word is missing from the list, and the held word is there although its answer
        // was dropped.
        QCOMPARE(m_stress->asked, (QStringList {u"первый"_qs, u"второй"_qs}));
    }

    void copiesTheStressedWord()
    {
        QStringList copied;
        // Starts from the system backend and replaces only the text copy, so the test records the
        // text and leaves the real clipboard alone.
        SharePlatform::Backend backend = SharePlatform::system();
        backend.copyText = [&copied](const QString &text) { copied.append(text); };
        SharePlatform::setBackend(backend);
        FakeClock clock(Clock::current().nowMs() + 86'400'000); // no toast of an earlier test counts as a repeat
        ToastLog toasts;
        m_stress->answers.insert(u"дом"_qs, stressed(u"до\u0301м"_qs, 0.8));
        const auto state = stateOver();
        // This call must do nothing: the lists at the end hold one copied text and one toast, both
        // from the second call.
        state->copy(); // nothing stored yet
        state->setWord(u"дом"_qs);
        QTRY_VERIFY(state->successful());
        state->copy();
        // The copy function refers to the local list, so it is replaced before the comparisons,
        // where a failing QCOMPARE would return from the test.
        SharePlatform::setBackend({});
        QCOMPARE(copied, QStringList {u"до\u0301м"_qs});
        QCOMPARE(toasts.messages(), QStringList {u"重音文本已复制到剪贴板"_qs});
    }
};

QY_REGISTER_TEST(TestWordStressView);
#include "tst_word_stress_view.moc"
