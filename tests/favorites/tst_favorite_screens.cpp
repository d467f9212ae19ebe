/*
 * Drives the favourites pages in a real window: it opens routes, clicks items found by object
 * name, and checks what is visible and what the controllers hold. The clock, the fake server and
 * the window are created once and shared by the tests, so each test sets its own replies and opens
 * the page afresh. Clicks and routes act asynchronously, which is why most checks poll, and why a
 * test waits for loading to end before it changes a reply.
 */
#include "favorites_fixture.h"
#include "framework/notice_center.h"
#include "modules/favorites/favorite_category_controller.h"
#include "modules/favorites/favorite_words_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace FavoritesFixture;

namespace {
// An item counts as shown only if it and its whole chain of parents are visible. A null item gives
// false, so !shown(...) also holds for an item that does not exist.
bool shown(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible())
            return false;
    return item != nullptr;
}
} // namespace

// The two pages on the real window, narrow, with no QML warning.
class TestFavoriteScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;

    // Looks the item up again on each call, as items come and go with their pages.
    QQuickItem *item(const char *name) { return m_nav->item(QString::fromLatin1(name)); }
    // Null until the page has created its controller, hence the test for null before isLoading in
    // the polling checks. A reopened route has a new controller, so the pointer should not be kept
    // across openFavorites.
    FavoriteWordsController *words() { return Registry::instance().find<FavoriteWordsController>(); }
    // A fresh route: replacing "/favorites" by itself would keep its controllers.
    bool openFavorites()
    {
        return m_nav->startAt(QStringLiteral("/about")) && m_nav->startAt(QStringLiteral("/favorites"));
    }

private Q_SLOTS:
    // Runs before each test function, unlike initTestCase, which runs once for the class.
    void init() { failOnAnyWarning(); }
    void initTestCase()
    {
        m_clock = std::make_unique<FakeClock>();
        m_clock->passEveryWait();
        m_fake = std::make_unique<FakeAppServer>();
        // The pages use the shared client, so it is pointed at the fake server before the
        // navigation is built.
        m_fake->serveSharedClient();
        m_nav = std::make_unique<NavigationFixture>();
        // Starts the class in the narrow layout; twoPanes widens it and puts this value back.
        ScreenUtils::instance()->didChangeMetrics(400);
    }
    void cleanupTestCase()
    {
        // The reverse of the order of creation: the window goes while the server and the clock it
        // uses still exist.
        m_nav.reset();
        m_fake.reset();
        m_clock.reset();
    }

    void wordsPage()
    {
        FakeHttpServer &server = m_fake->server;
        server.setReply(categoriesPath,
                        categoriesReply(Json::array({category(1, u"默认"_qs, true), category(2, u"动词"_qs)})));
        // The same two words answer the page's own request and the counting requests, so the order
        // of requests does not matter here.
        server.setReply(listPath, listReply(Json::array({record(11, u"a"_qs, 1), record(13, u"c"_qs, 2)})));
        QVERIFY(openFavorites());
        QTRY_VERIFY(m_nav->item(QStringLiteral("favoriteWordsPage")));
        QTRY_VERIFY(words() && !words()->isLoading());
        QTRY_VERIFY(shown(item("favoriteWordList")));
        QTRY_COMPARE(m_nav->items(QStringLiteral("favoriteWordCard")).size(), 2);
        // 全部 and the two categories.
        QTRY_COMPARE(m_nav->items(QStringLiteral("favoriteChip")).size(), 3);
        QVERIFY(!shown(item("favoriteWordsEmpty")));

        // Index 0 is 全部 and index 1 is category 1, so index 2 is category 2.
        m_nav->click(m_nav->items(QStringLiteral("favoriteChip")).at(2));
        QTRY_COMPARE(words()->selectedCategoryId(), 2);
        // The filtered load has to end before the reply changes, or it could take the empty answer
        // meant for the refresh.
        QTRY_VERIFY(!words()->isLoading());

        server.setReply(listPath, listReply(Json::array()));
        QCoro::waitFor(words()->refreshWords());
        QTRY_VERIFY(shown(item("favoriteWordsEmpty")));
    }

    // Pushed from the app bar; closing it reloads the categories of the chips.
    void categoryPage()
    {
        FakeHttpServer &server = m_fake->server;
        server.setReply(categoriesPath,
                        categoriesReply(Json::array({category(1, u"默认"_qs, true), category(2, u"动词"_qs)})));
        server.setReply(listPath, listReply(Json::array({record(11, u"a"_qs, 1)})));
        QVERIFY(openFavorites());
        QTRY_VERIFY(words() && !words()->isLoading());
        m_nav->click(item("categoryManagementButton"));
        QTRY_VERIFY(m_nav->item(QStringLiteral("favoriteCategoryManagementPage")));
        QTRY_COMPARE(m_nav->items(QStringLiteral("favoriteCategoryCard")).size(), 2);
        const QList<QQuickItem *> menus = m_nav->items(QStringLiteral("favoriteCategoryMenuButton"));
        QCOMPARE(menus.size(), 2);
        // The default category, first in the list, offers no menu, though its button item exists;
        // the other category does.
        QVERIFY(!menus.at(0)->isVisible());
        QVERIFY(menus.at(1)->isVisible());
        QVERIFY(m_nav->items(QStringLiteral("favoriteCategoryDefault")).at(0)->isVisible());

        // A failed deletion keeps the dialog open; a second try closes it.
        auto *categories = Registry::instance().find<FavoriteCategoryController>();
        server.setReply(deletePath, html());
        // Opens the dialog through the page's own QML function and skips the menu. Functions
        // written in QML take QVariant arguments, so the category is wrapped in one.
        QMetaObject::invokeMethod(item("favoriteCategoryManagementPage"), "askDelete",
                                  Q_ARG(QVariant, QVariant::fromValue(categories->categories().at(1))));
        QTRY_VERIFY(item("favoriteCategoryDeleteConfirm"));
        QVERIFY(NavigationFixture::settle());
        // Created just before the click, so it records the toast of this deletion and none from
        // earlier steps.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        m_nav->click(item("favoriteCategoryDeleteConfirm"));
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toMap().value(u"message"_qs).toString(), u"分类删除失败，请稍后重试"_qs);
        // After the failure the dialog is still open and both categories are still listed, so the
        // second click below can use the same button.
        QCOMPARE(Navigation::instance().popupCount(), 1);
        QCOMPARE(categories->categories().size(), 2);
        server.setReply(deletePath, FakeHttpServer::Reply::json(R"({"code":2000})"));
        m_nav->click(item("favoriteCategoryDeleteConfirm"));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(categories->categories().size(), 1);

        // Taken after the deletion and before going back, so the one extra request at the end can
        // only come from leaving the page.
        const qsizetype before = server.requestsTo(categoriesPath).size();
        QVERIFY(NavigationFixture::settle());
        Navigation::instance().back();
        QVERIFY(NavigationFixture::settle());
        QTRY_VERIFY(m_nav->item(QStringLiteral("favoriteWordsPage")));
        QTRY_COMPARE(server.requestsTo(categoriesPath).size(), before + 1);
    }

    // A wide landscape window: the list beside the chosen word's details.
    void twoPanes()
    {
        FakeHttpServer &server = m_fake->server;
        server.setReply(categoriesPath, categoriesReply(Json::array({category(1, u"默认"_qs, true)})));
        // This type gives the source label 词典查询 that is looked for below; the second word keeps
        // the default type.
        Json word = record(11, u"a"_qs, 1, u"dictionary_cache"_qs);
        word["notes"] = "词典查询收藏";
        server.setReply(listPath, listReply(Json::array({word, record(12, u"b"_qs, 1)})));
        // The window is shared with the other tests, so its size is kept to be restored at the
        // end.
        const QSize narrow = m_nav->window()->size();
        m_nav->window()->resize(1300, 800);
        // The layout depends on this value as well as on the window, so both are changed, and
        // before the page is opened.
        ScreenUtils::instance()->didChangeMetrics(1300);
        QVERIFY(openFavorites());
        QTRY_VERIFY(words() && !words()->isLoading());
        QTRY_VERIFY(shown(item("favoriteTwoPanes")));
        QVERIFY(!shown(item("favoriteWordList")));
        // Loading words chooses none of them, so the detail side first shows its empty state.
        QTRY_VERIFY(shown(item("favoriteNoSelection")));

        m_nav->click(m_nav->items(QStringLiteral("favoriteWordListItem")).at(0));
        QTRY_COMPARE(words()->currentWordIndex(), 0);
        QTRY_VERIFY(shown(item("favoriteDetailTitle")));
        QCOMPARE(item("favoriteDetailTitle")->property("text").toString(), u"слово11"_qs);
        QStringList rows;
        for (QQuickItem *row : m_nav->items(QStringLiteral("favoriteInfoRowText")))
            rows.append(row->property("text").toString());
        // On failure the message lists the rows that were found.
        QVERIFY2(rows.contains(u"来源: 词典查询"_qs), qPrintable(rows.join(u'|')));
        // The details show the date alone, without the 10:00 from the record.
        QVERIFY(rows.contains(u"收藏时间: 2024-03-07"_qs));

        m_nav->window()->resize(narrow);
        ScreenUtils::instance()->didChangeMetrics(400);
    }
};
QY_REGISTER_TEST(TestFavoriteScreens);

#include "tst_favorite_screens.moc"
