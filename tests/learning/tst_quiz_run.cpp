#include "domain/learning/quiz_run.h"
#include "test_support.h"

#include <QTest>

namespace {
// Steps: "+" a right answer, "-" a wrong one, "n" next, "r" retry, "R" restart.
// Returns false on the first step the run refused.
QStringList play(QuizRun &run, const QString &script)
{
    QStringList refused;
    for (const QChar step : script) {
        bool taken = true;
        if (step == u'+')
            taken = run.answer(true);
        else if (step == u'-')
            taken = run.answer(false);
        else if (step == u'n')
            taken = run.next();
        else if (step == u'r')
            run.retry();
        else if (step == u'R')
            run.restart();
        if (!taken)
            refused.append(QString(step));
    }
    return refused;
}
} // namespace

// The rules every practice mode's pass follows: one answer per question,
// the score, each mode's percent, retry and restart.
class TestQuizRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("right");
        // Grammar: of the answers, cut down. Quest: of the questions, halves up.
        // Pronunciation and listening: of the answers, as it is.
        // Four-choice and progressive: of the questions, as it is.
        QTest::addColumn<double>("grammar");
        QTest::addColumn<double>("quest");
        QTest::addColumn<double>("ofAnswers");
        QTest::addColumn<double>("ofQuestions");
        const QStringList none;
        QTest::addRow("nothing asked") << 0 << u"+n"_qs << QStringList{u"+"_qs, u"n"_qs} << 0 << false << 0 << 0
                                       << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::addRow("before any answer") << 3 << QString() << none << 0 << false << 0 << 0 << 0.0 << 0.0 << 0.0
                                           << 0.0;
        QTest::addRow("one answer per question: the second is refused")
            << 3 << u"+-"_qs << QStringList{u"-"_qs} << 0 << true << 1 << 1 << 100.0 << 33.0 << 100.0
            << 100.0 / 3;
        QTest::addRow("next without an answer leaves it unanswered")
            << 3 << u"n+n"_qs << none << 2 << false << 1 << 1 << 100.0 << 33.0 << 100.0 << 100.0 / 3;
        QTest::addRow("two of three") << 3 << u"+n-n+"_qs << none << 2 << true << 3 << 2 << 66.0 << 67.0
                                      << 200.0 / 3 << 200.0 / 3;
        QTest::addRow("past the last nothing more is taken")
            << 2 << u"+n+nn+"_qs << QStringList{u"n"_qs, u"+"_qs} << 2 << false << 2 << 2 << 100.0 << 100.0
            << 100.0 << 100.0;
        QTest::addRow("halves round up: one of eight")
            << 8 << u"+n-n-n-n-n-n-n-"_qs << none << 7 << true << 8 << 1 << 12.0 << 13.0 << 12.5 << 12.5;
        QTest::addRow("retry drops the answer, a new one counts")
            << 3 << u"-r+"_qs << none << 0 << true << 1 << 1 << 100.0 << 33.0 << 100.0 << 100.0 / 3;
        QTest::addRow("retry, then on without answering")
            << 2 << u"-rn-"_qs << none << 1 << true << 1 << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::addRow("restart drops every answer") << 3 << u"+n+n+R"_qs << none << 0 << false << 0 << 0 << 0.0
                                                    << 0.0 << 0.0 << 0.0;
        QTest::addRow("restart, then a new pass") << 2 << u"+n+R-n+"_qs << none << 1 << true << 2 << 1 << 50.0
                                                  << 50.0 << 50.0 << 50.0;
    }
    void rules()
    {
        QFETCH(int, count);
        QFETCH(QString, script);
        QuizRun run(count);
        QTEST(play(run, script), "refused");
        QTEST(run.index(), "index");
        QTEST(run.answered(), "answered");
        QTEST(run.answeredCount(), "answers");
        QTEST(run.rightCount(), "right");
        QCOMPARE(run.wrongCount(), run.answeredCount() - run.rightCount());
        QTEST(run.percent(QuizRun::Base::Answered, QuizRun::Rounding::Down), "grammar");
        QTEST(run.percent(QuizRun::Base::Questions, QuizRun::Rounding::HalfUp), "quest");
        QFETCH(double, ofAnswers);
        QFETCH(double, ofQuestions);
        QVERIFY(qFuzzyCompare(1 + run.percent(QuizRun::Base::Answered, QuizRun::Rounding::Exact), 1 + ofAnswers));
        QVERIFY(qFuzzyCompare(1 + run.percent(QuizRun::Base::Questions, QuizRun::Rounding::Exact), 1 + ofQuestions));
    }

    // A step scheduled for a question does nothing once the learner answered
    // it again, moved on or started over.
    void ticketsGoStale_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("current");
        QTest::addRow("answer only") << u"+"_qs << true;
        QTest::addRow("next") << u"n"_qs << false;
        QTest::addRow("retry") << u"r"_qs << false;
        QTest::addRow("restart") << u"R"_qs << false;
    }
    void ticketsGoStale()
    {
        QFETCH(QString, script);
        QuizRun run(3);
        const QuizRun::Ticket ticket = run.ticket();
        play(run, script);
        QTEST(run.isCurrent(ticket), "current");
    }

    // A mode that lets the learner go back keeps the answers already given.
    void moveBackKeepsAnswers()
    {
        QuizRun run(3);
        play(run, u"+n-"_qs);
        run.moveTo(0);
        QVERIFY(run.answered());
        QVERIFY(run.lastCorrect());
        QVERIFY(!run.answer(false));
        run.moveTo(9);
        QVERIFY(run.finished());
        QCOMPARE(run.rightCount(), 1);
    }
};

QY_REGISTER_TEST(TestQuizRun);
#include "tst_quiz_run.moc"
