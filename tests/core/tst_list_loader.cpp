#include "framework/list_model.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QHash>
#include <QSet>
#include <QTest>

namespace ListLoaderTest {

struct Row
{
    Q_GADGET
    Q_PROPERTY(int n MEMBER n)
public:
    int n = 0;
};

using Page = ListPage<Row>;

QList<Row> rows(int count)
{
    return QList<Row>(count, Row{});
}

class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void release();
};

// A server of pages: each page's answer as it is when asked (a failure where
// none is scripted), the pages asked for in order, and the pages whose answer
// waits for the gate.
struct Pages
{
    QHash<int, Result<Page>> answers;
    QList<int> asked;
    QSet<int> held;
    Gate gate;

    void serve(GadgetListModel<Row> &model)
    {
        model.setLoader([this](int page) -> QCoro::Task<Result<Page>> {
            asked << page;
            Result<Page> answer = answers.value(page, Result<Page>::failure(QStringLiteral("没有这一页")));
            if (held.contains(page))
                co_await qCoro(&gate, &Gate::release);
            co_return answer;
        });
    }
};

} // namespace ListLoaderTest

// The kit's paged list: more by the answer's "hasNext" or by its total, a
// failed page asked for again, a reload that drops the answers on their way.
class TestListLoader : public QObject
{
    Q_OBJECT
    using Page = ListLoaderTest::Page;
    using Pages = ListLoaderTest::Pages;
    using Row = ListLoaderTest::Row;
    static QList<Row> rows(int count) { return ListLoaderTest::rows(count); }

private Q_SLOTS:
    void init() { failOnAnyWarning(); }

    void moreByHasNextOrByTotal_data()
    {
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<bool>("firstHasNext");
        QTest::addColumn<qint64>("total"); // -1: the answer gives none
        QTest::addColumn<bool>("moreAfterFirst");
        QTest::addColumn<bool>("moreAfterSecond");
        QTest::addRow("hasNext") << 2 << true << qint64(-1) << true << false;
        QTest::addRow("no hasNext") << 2 << false << qint64(-1) << false << false;
        QTest::addRow("total reached by the second page") << 2 << false << qint64(3) << true << false;
        QTest::addRow("total reached, hasNext ignored") << 2 << true << qint64(2) << false << false;
        QTest::addRow("total beyond both pages") << 2 << false << qint64(9) << true << true;
    }
    void moreByHasNextOrByTotal()
    {
        QFETCH(int, firstRows);
        QFETCH(bool, firstHasNext);
        QFETCH(qint64, total);
        QFETCH(bool, moreAfterFirst);
        QFETCH(bool, moreAfterSecond);
        const std::optional<qint64> reported = total < 0 ? std::nullopt : std::optional(total);
        Pages pages;
        pages.answers.insert(1, Page{rows(firstRows), firstHasNext, reported});
        pages.answers.insert(2, Page{rows(1), false, reported});
        GadgetListModel<Row> model;
        pages.serve(model);

        QCoro::waitFor(model.reload());
        QCOMPARE(model.count(), firstRows);
        QCOMPARE(model.hasMore(), moreAfterFirst);
        QCOMPARE(model.canFetchMore({}), moreAfterFirst);
        QCOMPARE(model.total(), reported.value_or(0));
        QCOMPARE(model.pagesTaken(), 1);

        QCoro::waitFor(model.loadNextPage());
        QCOMPARE(pages.asked, moreAfterFirst ? QList<int>({1, 2}) : QList<int>({1}));
        QCOMPARE(model.count(), firstRows + (moreAfterFirst ? 1 : 0));
        QCOMPARE(model.hasMore(), moreAfterFirst && moreAfterSecond);
    }

    // A server whose total is never reached: no list holds more than
    // maxRows however many pages keep coming.
    void endlessServer_data()
    {
        QTest::addColumn<int>("pageRows");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("held");
        const int max = int(ListModelBase::maxRows);
        QTest::addRow("small pages, up to the bound") << 1000 << max / 1000 << max;
        QTest::addRow("a page past the bound is cut") << 3000 << 2 << max;
    }
    void endlessServer()
    {
        QFETCH(int, pageRows);
        QFETCH(int, asked);
        QFETCH(int, held);
        GadgetListModel<Row> model;
        int served = 0;
        model.setLoader([&](int) -> QCoro::Task<Result<Page>> {
            ++served;
            co_return Page{rows(pageRows), true, qint64(1'000'000)};
        });
        QCoro::waitFor(model.reload());
        for (int i = 0; i < 20 && model.hasMore(); ++i)
            QCoro::waitFor(model.loadNextPage());
        QCOMPARE(served, asked);
        QCOMPARE(model.count(), held);
        QVERIFY(!model.hasMore());
    }

    // A failed page counts as not taken; a failure without a text shows
    // nothing; with scrolling off only an ask loads the next page.
    void failedPagesAndAskedMore()
    {
        Pages pages;
        pages.answers.insert(1, Page{rows(2), false, 6});
        pages.answers.insert(2, Result<Page>::failure(QStringLiteral("网络错误")));
        GadgetListModel<Row> model;
        model.setFetchOnScroll(false);
        pages.serve(model);
        QCoro::waitFor(model.reload());
        QVERIFY(model.hasMore());
        QVERIFY(!model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(pages.asked, QList<int>({1}));

        QCoro::waitFor(model.loadNextPage());
        QCOMPARE(model.error(), u"网络错误"_qs);
        QCOMPARE(model.pagesTaken(), 1);
        QCOMPARE(model.count(), 2);
        QVERIFY(!model.loading());

        pages.answers.insert(2, Result<Page>::failure(QString()));
        QCoro::waitFor(model.loadNextPage());
        QCOMPARE(pages.asked, QList<int>({1, 2, 2}));
        QCOMPARE(model.error(), QString());
        QCOMPARE(model.pagesTaken(), 1);
        QCOMPARE(model.total(), 6);

        pages.answers.insert(2, Page{rows(4), false, 6});
        QCoro::waitFor(model.loadNextPage());
        QCOMPARE(model.count(), 6);
        QCOMPARE(model.pagesTaken(), 2);
        QVERIFY(!model.hasMore());
    }

    // A reload empties the list at once, keeps the total until its own answer
    // and drops the answer of the load before it, whose taken step never runs;
    // the newer one's runs before its rows join.
    void reloadDropsTheAnswerOnItsWay()
    {
        QList<QPair<QString, int>> taken; // which page's step, at how many rows held
        Pages pages;
        pages.answers.insert(1, Page{rows(3), false, 3});
        GadgetListModel<Row> model;
        pages.serve(model);
        QCoro::waitFor(model.reload());
        QCOMPARE(model.total(), 3);

        pages.held.insert(1);
        pages.answers.insert(1, Page{rows(1), false, 1, [&] { taken.append({u"first"_qs, model.count()}); }});
        QCoro::Task<> first = model.reload();
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.total(), 3);
        QVERIFY(model.loading());
        pages.answers.insert(1, Page{rows(2), false, 2, [&] { taken.append({u"second"_qs, model.count()}); }});
        QCoro::Task<> second = model.reload();
        Q_EMIT pages.gate.release(); // both answers come, the first first
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QCOMPARE(pages.asked.size(), 3);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.total(), 2);
        QVERIFY(!model.loading());
        QCOMPARE(taken, (QList<QPair<QString, int>>{{u"second"_qs, 0}}));
    }
};

QY_REGISTER_TEST(TestListLoader);
#include "tst_list_loader.moc"
