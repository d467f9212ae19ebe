/*
 * Checks the route table in two ways: as a matcher, resolving requested names to entries with
 * their parameters, and as a list whose size, order, unique names and bindings are pinned. The
 * data-driven slot takes a table from AppPages::table() for each row, while the others read the
 * entries of AppPages::pages() directly. No slot opens a page, so a failure here points at the
 * table or the name helpers, not at a screen.
 */
#include "app/app_pages.h"
#include "base/routes.h"
#include "framework/feature.h"
#include "test_support.h"

#include <QSet>
#include <QTest>

namespace {
// Compares with the registered pattern, so "/grammarTest/:id" is found but "/grammarTest/7" is
// not. Unregistered names give null, and sharedBindings dereferences the result directly, so pass
// it registered names only.
const RouteEntry *entryNamed(const QString &name)
{
    // The loop variable must stay a reference: its address is returned and has to point into the
    // list itself, not at a copy that ends with the loop.
    for (const RouteEntry &entry : AppPages::pages()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
} // namespace

class TestRouteTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantMap>("parameters");

        QTest::addRow("path parameter") << "/grammarTest/7" << "/grammarTest/:id" << QVariantMap{{"id", "7"}};
        QTest::addRow("parameter after a static twin")
            << "/pronunciation/rule/r3" << "/pronunciation/rule/:id" << QVariantMap{{"id", "r3"}};
        QTest::addRow("static beats pattern") << "/pronunciation/rules" << "/pronunciation/rules" << QVariantMap{};
        QTest::addRow("query keys are parameters")
            << "/login?then=%2Fvocabulary%2Fstore" << "/login" << QVariantMap{{"then", "/vocabulary/store"}};
        // The trailing slash leaves an empty last segment, which still binds to the parameter as
        // an empty string instead of falling through to "/404".
        QTest::addRow("empty trailing parameter")
            << "/progressive-learning/" << "/progressive-learning/:vocabularyBookId"
            << QVariantMap{{"vocabularyBookId", ""}};
        QTest::addRow("encoded parameter") << "/grammarDetail/%E5%90%8D%E8%AF%8D" << "/grammarDetail/:id"
                                          << QVariantMap{{"id", u"名词"_qs}};
        // Both sources give "id": the path's 7 replaces the query's 9, while "x" has no rival and
        // is merged in.
        QTest::addRow("path wins over query") << "/grammarTest/7?id=9&x=1" << "/grammarTest/:id"
                                             << QVariantMap{{"id", "7"}, {"x", "1"}};
        QTest::addRow("unknown") << "/nowhere" << "/404" << QVariantMap{};
        QTest::addRow("too many segments") << "/grammarTest/7/8" << "/404" << QVariantMap{};
        // A name that matches nothing still hands its query on, so the "/404" page gets "q".
        QTest::addRow("deep link") << u"queyan://dictionary?q=мама"_qs << "/404" << QVariantMap{{"q", u"мама"_qs}};
    }

    void matching()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(QVariantMap, parameters);
        const RouteTable table = AppPages::table();
        const RouteMatch match = table.match(name);
        // Holds for unknown names too, since they resolve to the "/404" entry; the next line
        // dereferences it.
        QVERIFY(match.entry);
        QCOMPARE(match.entry->name, pattern);
        QCOMPARE(match.parameters, parameters);
        QCOMPARE(match.unknown, pattern == u"/404");
    }

    void everyRouteOnce()
    {
        const QList<RouteEntry> &pages = AppPages::pages();
        // Adding or removing a route means changing this number as well.
        QCOMPARE(pages.size(), 56);
        QSet<QString> names;
        for (const RouteEntry &entry : pages) {
            QVERIFY2(!names.contains(entry.name), qPrintable(entry.name));
            names.insert(entry.name);
            QVERIFY2(entry.page.isValid(), qPrintable(entry.name));
            QCOMPARE(entry.rootNavigator, entry.name == u"/splash" || entry.name == u"/terms-agreement"
                                              || entry.name == u"/home");
        }
        QCOMPARE(pages.constFirst().name, u"/splash"_qs);
        QCOMPARE(pages.constLast().name, u"/text-check"_qs);
    }

    void sharedBindings()
    {
        // value(0) yields a default-constructed pointer for an empty list, so a missing binding
        // fails the check below instead of indexing out of range.
        const BindingPtr auth = entryNamed("/login")->bindings.value(0);
        QVERIFY(auth);
        QCOMPARE(entryNamed("/register")->bindings, QList<BindingPtr>{auth});
        QCOMPARE(entryNamed("/retrievePw")->bindings, QList<BindingPtr>{auth});
        // "/dictionary" runs the very binding of the home shell's dictionary tab.
        const HomeTab *dictionaryTab = HomeTab::at(3);
        QVERIFY(dictionaryTab);
        QCOMPARE(entryNamed("/dictionary")->bindings.value(0), dictionaryTab->bindings.value(0));
        // The shell's own binding only: each tab runs its own when first shown.
        QCOMPARE(entryNamed("/home")->bindings.size(), 1);
        QCOMPARE(entryNamed("/home")->builtWith, QList<QUrl>{HomeTab::at(0)->page});
        // The dictionary and the favourites page share one favourites binding.
        QCOMPARE(entryNamed("/dictionary")->bindings.value(1), entryNamed("/favorites")->bindings.value(0));
        QVERIFY(entryNamed("/completeInfo")->bindings.isEmpty());
        QVERIFY(entryNamed("/delete-account-flow")->bindings.isEmpty());
    }

    void routeNames()
    {
        QCOMPARE(Routes::progressiveLearningWithId("b1"), u"/progressive-learning/b1"_qs);
        QCOMPARE(Routes::grammarDetailWithId("12"), u"/grammarDetail/12"_qs);
        QCOMPARE(Routes::announcementDetailWithId("a9"), u"/announcementDetail/a9"_qs);
        // The same string as the "query keys are parameters" row, so the name built here is known
        // to match "/login" with "then" decoded.
        QCOMPARE(Routes::loginThen(), u"/login?then=%2Fvocabulary%2Fstore"_qs);
    }
};

QY_REGISTER_TEST(TestRouteTable);
#include "tst_route_table.moc"
