#include "framework/pager.h"
#include "test_support.h"

#include <QTest>

namespace PagerTest {
// One page's answer: the items it added that were not held yet, and whether
// the server said another follows.
struct Answer
{
    int added = 0;
    bool more = false;
};
} // namespace PagerTest

Q_DECLARE_METATYPE(PagerTest::Answer)
Q_DECLARE_METATYPE(Pager::Bounds)

using PagerTest::Answer;

class TestPager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages are asked for one after another, each answer taken, until the
    // pager says nothing follows: how many were asked and where it ended.
    void stopsWhere_data()
    {
        QTest::addColumn<Pager::Bounds>("bounds");
        QTest::addColumn<QList<Answer>>("answers"); // the last one repeats
        QTest::addColumn<int>("asked");
        QTest::addColumn<qsizetype>("held");
        QTest::addRow("the server says no more") << Pager::Bounds{} << QList<Answer>{{20, true}, {20, true}, {5, false}}
                                                 << 3 << qsizetype(45);
        QTest::addRow("an empty first page") << Pager::Bounds{} << QList<Answer>{{0, true}} << 1 << qsizetype(0);
        QTest::addRow("a page with nothing new") << Pager::Bounds{} << QList<Answer>{{20, true}, {0, true}} << 2
                                                 << qsizetype(20);
        QTest::addRow("the request bound") << Pager::Bounds{50, 1000} << QList<Answer>{{5, true}} << 50
                                           << qsizetype(250);
        QTest::addRow("the item bound") << Pager::Bounds{50, 1000} << QList<Answer>{{700, true}} << 2
                                        << qsizetype(1400);
        QTest::addRow("the item bound met exactly") << Pager::Bounds{50, 1000}
                                                    << QList<Answer>{{500, true}, {500, true}, {1, true}} << 2
                                                    << qsizetype(1000);
        QTest::addRow("unbounded past fifty requests") << Pager::Bounds{}
                                                       << (QList<Answer>(60, Answer{1, true}) << Answer{0, true})
                                                       << 61 << qsizetype(60);
    }
    void stopsWhere()
    {
        QFETCH(Pager::Bounds, bounds);
        QFETCH(QList<Answer>, answers);
        Pager pager(Pager::defaultDistance, bounds);
        qsizetype held = 0;
        int asked = 0;
        for (std::optional<Pager::Request> request = pager.first(); request; request = pager.next()) {
            QCOMPARE(request->page, asked + 1);
            const Answer answer = answers.at(std::min<qsizetype>(asked, answers.size() - 1));
            ++asked;
            QVERIFY(asked <= 1000);
            held += answer.added;
            QVERIFY(pager.taken(*request, answer.added, held, answer.more));
            QCOMPARE(pager.page(), asked);
            QVERIFY(!pager.loading());
        }
        QTEST(asked, "asked");
        QTEST(held, "held");
        QCOMPARE(pager.requests(), asked);
        QVERIFY(!pager.hasMore());
        QVERIFY(!pager.next());
    }

    // Near the end is within the distance of the extent, the edge included.
    void nearTheEnd_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("extent");
        QTest::addColumn<bool>("near");
        QTest::addRow("far") << 700.0 << 1000.0 << false;
        QTest::addRow("just short") << 799.5 << 1000.0 << false;
        QTest::addRow("at the distance") << 800.0 << 1000.0 << true;
        QTest::addRow("within") << 900.0 << 1000.0 << true;
        QTest::addRow("at the end") << 1000.0 << 1000.0 << true;
        QTest::addRow("a list shorter than its view") << 0.0 << 0.0 << true;
    }
    void nearTheEnd()
    {
        QFETCH(double, position);
        QFETCH(double, extent);
        QFETCH(bool, near);
        Pager pager;
        QCOMPARE(pager.nearEnd(position, extent), near);
        QCOMPARE(pager.wantsMore(position, extent), near);
        // Once nothing follows, no position asks.
        const Pager::Request first = pager.first();
        pager.taken(first, 3, 3, false);
        QVERIFY(!pager.wantsMore(position, extent));
    }

    // Scrolling on while a page is on its way asks once; the answer lets the next one go.
    void oneRequestAtATime()
    {
        Pager pager;
        const Pager::Request first = pager.first();
        QVERIFY(!pager.wantsMore(1000, 1000));
        QVERIFY(!pager.next());
        pager.taken(first, 20, 20, true);
        const std::optional<Pager::Request> second = pager.next();
        QVERIFY(second);
        QCOMPARE(second->page, 2);
        QVERIFY(pager.loading());
        QVERIFY(!pager.wantsMore(1000, 1000));
        QVERIFY(!pager.next());
        QCOMPARE(pager.requests(), 2);
        pager.taken(*second, 20, 40, true);
        QVERIFY(pager.wantsMore(1000, 1000));
    }

    // A page that fails is asked for again; a start from page 1 drops what is
    // on its way, whose late answer changes nothing.
    void failuresAndRestarts()
    {
        Pager pager;
        pager.taken(pager.first(), 20, 20, true);
        const Pager::Request second = *pager.next();
        QVERIFY(pager.failed(second));
        QCOMPARE(pager.page(), 1);
        QVERIFY(pager.hasMore());
        const Pager::Request again = *pager.next();
        QCOMPARE(again.page, 2);

        const Pager::Request restart = pager.first();
        QCOMPARE(restart.page, 1);
        QCOMPARE(pager.page(), 0);
        QVERIFY(!pager.isCurrent(again));
        QVERIFY(!pager.taken(again, 20, 40, false));
        QVERIFY(!pager.failed(again));
        QVERIFY(pager.loading());
        QVERIFY(pager.hasMore());
        QVERIFY(pager.taken(restart, 20, 20, true));
        QCOMPARE(pager.page(), 1);

        // A stop holds until the next start, and drops the answer on its way.
        const Pager::Request third = *pager.next();
        pager.stop();
        QVERIFY(!pager.taken(third, 20, 40, true));
        QVERIFY(!pager.hasMore());
        QVERIFY(!pager.next());
        QVERIFY(pager.first().page == 1);
    }
};

QY_REGISTER_TEST(TestPager);
#include "tst_pager.moc"
