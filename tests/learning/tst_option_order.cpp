#include "domain/learning/option_order.h"
#include "test_support.h"

#include <QTest>

#include <cmath>
#include <numeric>

using Questions = QList<OptionOrder::Question>;

namespace {
Questions times(int count, const OptionOrder::Question &question)
{
    return Questions(count, question);
}

// The places a question's answer may move over; none when it stays.
QList<int> movingPlaces(const OptionOrder::Question &question)
{
    QList<int> free;
    for (int k = 0; k < question.options; ++k) {
        if (!question.pinned.contains(k))
            free.append(k);
    }
    return free.size() >= 2 && free.contains(question.answer) ? free : QList<int>();
}
} // namespace

// The order options are shown in: a permutation that leaves pinned options
// in place; in every draw each place the answer can move over holds it at
// most its share of times, and over 1,000 draws of a fixed seed each
// question's answer lands on every such place near equally often.
class TestOptionOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapes_data()
    {
        QTest::addColumn<Questions>("questions");
        QTest::addRow("twenty, answer first") << times(20, {4, 0, {}});
        QTest::addRow("seventeen first, three second") << times(17, {4, 0, {}}) + times(3, {4, 1, {}});
        QTest::addRow("four and two options") << times(10, {4, 3, {}}) + times(6, {2, 0, {}});
        QTest::addRow("last stays last") << times(8, {4, 0, {3}});
        QTest::addRow("a pinned answer") << times(3, {4, 3, {3}}) + times(5, {4, 1, {}});
        QTest::addRow("one question") << times(1, {4, 2, {}});
        QTest::addRow("no right option") << times(4, {3, -1, {}});
        QTest::addRow("fewer than two free") << times(2, {1, 0, {}}) + times(2, {3, 0, {1, 2}});
    }
    void shapes()
    {
        QFETCH(Questions, questions);
        constexpr int runs = 1000;
        QRandomGenerator random(41);
        QList<QList<int>> landed(questions.size());
        for (int run = 0; run < runs; ++run) {
            const QList<QList<int>> orders = OptionOrder::shuffled(questions, random);
            QCOMPARE(orders.size(), questions.size());
            QMap<QList<int>, QList<int>> perPlace;
            for (qsizetype q = 0; q < questions.size(); ++q) {
                const OptionOrder::Question &question = questions.at(q);
                QList<int> sorted = orders.at(q);
                std::sort(sorted.begin(), sorted.end());
                QList<int> identity(question.options);
                std::iota(identity.begin(), identity.end(), 0);
                QCOMPARE(sorted, identity);
                for (int pin : question.pinned)
                    QCOMPARE(orders.at(q).at(pin), pin);
                const QList<int> free = movingPlaces(question);
                const int at = int(orders.at(q).indexOf(question.answer));
                if (free.isEmpty()) {
                    if (question.answer >= 0)
                        QCOMPARE(at, question.answer);
                    continue;
                }
                QVERIFY(free.contains(at));
                QList<int> &counts = perPlace[free];
                counts.resize(question.options);
                ++counts[at];
                landed[q].resize(question.options);
                ++landed[q][at];
            }
            for (auto group = perPlace.cbegin(); group != perPlace.cend(); ++group) {
                const int total = std::accumulate(group.value().cbegin(), group.value().cend(), 0);
                const int share = (total + int(group.key().size()) - 1) / int(group.key().size());
                for (int place : group.key())
                    QVERIFY2(group.value().at(place) <= share, qPrintable(u"place %1 holds %2 of %3"_qs
                                                                        .arg(place).arg(group.value().at(place)).arg(total)));
            }
        }
        // Within 4.5 standard deviations of a fair draw: a fixed seed never
        // flakes, and a biased order (a place at a third more) fails.
        for (qsizetype q = 0; q < landed.size(); ++q) {
            const QList<int> places = movingPlaces(questions.at(q));
            if (places.isEmpty())
                continue;
            const double p = 1.0 / double(places.size());
            const double spread = 4.5 * std::sqrt(runs * p * (1 - p));
            for (int place : places) {
                const int count = landed.at(q).value(place);
                QVERIFY2(std::abs(count - runs * p) < spread, qPrintable(u"question %1, place %2: %3"_qs.arg(q).arg(place).arg(count)));
            }
        }
    }
};

QY_REGISTER_TEST(TestOptionOrder);
#include "tst_option_order.moc"
