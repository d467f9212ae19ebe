/*
 * Checks the two favourites controllers without any window: the word page's labels, filter chips,
 * search and deletion, and the category page's create, edit and delete dialogs. Most tests set
 * replies on the fake server, build a controller, wait for its coroutine, and then compare its
 * state, the toasts shown and the request bodies sent. The replies to the list endpoint are handed
 * out in sequence, so their order has to match the order in which the controller and the service
 * send their requests.
 */
#include "favorites_fixture.h"
#include "framework/notice_center.h"
#include "json_rows.h"
#include "modules/favorites/favorite_category_controller.h"
#include "modules/favorites/favorite_words_controller.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace FavoritesFixture;
using Reply = FakeHttpServer::Reply;

namespace {
// The toasts shown while it lives, as "kind:message".
using Toasts = TestSupport::ToastLog;

// Three favourites over two categories: ids 11 and 12 in category 1, 13 in
// 2; the server counts three in category 1 (one not on the page) and one in 2.
void serveWords(FakeHttpServer &server)
{
    // Neither category carries a word count here, so the counts the tests see come from the list
    // answers below, one for each category in this order: 11, 12 and 14 make three for category 1,
    // and 13 makes one for category 2.
    server.setReply(categoriesPath,
                    categoriesReply(Json::array({category(1, u"默认"_qs, true), category(2, u"动词"_qs)})));
    // The page's words go out with the category list; the counts follow its answer.
    server.setReplies(listPath, {listReply(Json::array({record(11, u"a"_qs, 1), record(12, u"b"_qs, 1),
                                                        record(13, u"c"_qs, 2)})),
                                 listReply(Json::array({record(11, u"a"_qs, 1), record(12, u"b"_qs, 1),
                                                        record(14, u"d"_qs, 1)})),
                                 listReply(Json::array({record(13, u"c"_qs, 2)}))});
}

// Keeps the order of the words, so a comparison also checks their positions.
QList<qint64> idsOf(const QList<FavoriteWordResponse> &words)
{
    QList<qint64> ids;
    for (const FavoriteWordResponse &w : words)
        ids.append(w.id);
    return ids;
}
} // namespace

// The favourites page's state: labels, chips, deletion.
class TestFavoriteWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, so a service registered
    // by one row is not met by the next.
    void cleanup() { TestSupport::resetRegistry(); }

    void dateLabel_data()
    {
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        // Days are whole spans of 24 hours back from this moment, not calendar dates. 13 March
        // 09:05 is 22 hours 55 minutes back and still counts as today, while 07:00 on the same
        // date is 25 hours back and counts as yesterday.
        const QDateTime now(QDate(2024, 3, 14), QTime(8, 0));
        QTest::addRow("this morning") << QDateTime(QDate(2024, 3, 14), QTime(7, 5)) << now << u"今天 07:05"_qs;
        QTest::addRow("23 hours ago, yesterday's date")
            << QDateTime(QDate(2024, 3, 13), QTime(9, 5)) << now << u"今天 09:05"_qs;
        QTest::addRow("a day ago") << QDateTime(QDate(2024, 3, 13), QTime(7, 0)) << now << u"昨天"_qs;
        QTest::addRow("three days ago") << QDateTime(QDate(2024, 3, 11), QTime(7, 0)) << now << u"3天前"_qs;
        QTest::addRow("six days ago") << QDateTime(QDate(2024, 3, 8), QTime(7, 0)) << now << u"6天前"_qs;
        // Exactly seven days back is the first age that shows the plain date; six days and one
        // hour still gives 6天前.
        QTest::addRow("seven days ago") << QDateTime(QDate(2024, 3, 7), QTime(8, 0)) << now << u"2024-03-07"_qs;
        // A date in the future gets the plain date too, not a negative number of days.
        QTest::addRow("days ahead of the clock") << QDateTime(QDate(2024, 3, 17), QTime(8, 0)) << now
                                                 << u"2024-03-17"_qs;
    }
    void dateLabel()
    {
        QFETCH(QDateTime, created);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        QCOMPARE(FavoriteWordsController::dateLabel(created, now), label);
    }

    void sourceLabel_data()
    {
        QTest::addColumn<QString>("wordType");
        QTest::addColumn<QString>("label");
        QTest::addRow("dictionary") << u"dictionary_cache"_qs << u"词典查询"_qs;
        QTest::addRow("learning") << u"russian_word"_qs << u"单词学习"_qs;
        // A missing type means the word was added by hand; a type without a label of its own, as
        // in the next row, is shown as it came.
        QTest::addRow("none") << QString() << u"手动收藏"_qs;
        QTest::addRow("another") << u"phrase"_qs << u"phrase"_qs;
    }
    void sourceLabel()
    {
        QFETCH(QString, wordType);
        QFETCH(QString, label);
        QCOMPARE(FavoriteWordsController::sourceLabel(wordType), label);
    }

    // "全部" first with the loaded words' count; a tap on the selected chip
    // or on "全部" switches the filter off; the keyword stays.
    void chipSelection()
    {
        Service fixture;
        serveWords(fixture.app.server);
        FavoriteWordsController controller;
        QCoro::waitFor(controller.loadData());
        // Two categories and the 全部 chip in front of them.
        QCOMPARE(controller.chips().size(), 3);
        QCOMPARE(controller.chips().first().categoryName, u"全部"_qs);
        // This is the number of loaded words, not the sum of the server's counts, which would be 3
        // + 1 = 4.
        QCOMPARE(controller.chips().first().wordCount, 3);
        QCOMPARE(countsOf(controller.categories()), (QList<qint64>{3, 1}));
        QVERIFY(controller.isChipSelected(FavoriteWordsController::allCategories));

        // Replaces the queued replies: from here on each list request gets word 13 alone, whatever
        // filter it carries.
        fixture.app.server.setReply(listPath, listReply(Json::array({record(13, u"c"_qs, 2)})));
        controller.searchWords(u"дом"_qs);
        controller.tapChip(2);
        // tapChip is not awaited, so the result has to be polled for. One word instead of three
        // shows that the new answer has arrived.
        QTRY_COMPARE(controller.favoriteWords().size(), 1);
        QVERIFY(controller.isChipSelected(2));
        QVERIFY(!controller.isChipSelected(FavoriteWordsController::allCategories));
        // The body must carry the chip's category and the keyword set just before: choosing a chip
        // adds to the search and does not replace it.
        QVERIFY(fixture.lastBody(listPath)["categoryId"] == 2);
        QVERIFY(fixture.lastBody(listPath)["keyword"] == "дом");
        // The 全部 chip follows the loaded words, so it falls from 3 to 1 while a filter is on.
        QTRY_COMPARE(controller.chips().first().wordCount, 1);

        controller.tapChip(2);
        QVERIFY(controller.isChipSelected(FavoriteWordsController::allCategories));
        // Without a filter the key is left out altogether; no special category value is sent.
        QTRY_VERIFY(!fixture.lastBody(listPath).contains("categoryId"));
        controller.tapChip(1);
        QVERIFY(controller.isChipSelected(1));
        controller.tapChip(FavoriteWordsController::allCategories);
        QVERIFY(controller.isChipSelected(FavoriteWordsController::allCategories));
        // Lets the last reload finish while the controller and the fake server still exist.
        QTRY_VERIFY(!controller.isLoading());
    }

    // Without categories there is not even a 全部 chip, although a word is loaded.
    void noCategoriesNoChips()
    {
        Service fixture;
        fixture.app.server.setReply(categoriesPath, categoriesReply(Json::array()));
        fixture.app.server.setReply(listPath, listReply(Json::array({record(11, u"a"_qs, 1)})));
        FavoriteWordsController controller;
        QCoro::waitFor(controller.loadData());
        QCOMPARE(controller.favoriteWords().size(), 1);
        QVERIFY(controller.chips().isEmpty());
    }

    // A deletion takes one from its category's server count and keeps the
    // other counts; the detail pane's index follows the words.
    void deletion_data()
    {
        QTest::addColumn<qint64>("removed");
        QTest::addColumn<int>("indexBefore");
        QTest::addColumn<int>("indexAfter");
        QTest::addColumn<QList<qint64>>("counts");
        // The words are 11, 12, 13 at indexes 0, 1, 2. With 12 gone, 13 moves to index 1, so the
        // index stays and the pane shows the next word.
        QTest::addRow("the shown word: the next one") << qint64(12) << 1 << 1 << QList<qint64>{2, 1};
        // With 13 gone, index 2 would be past the end, so it steps back to 1, where 12 is.
        // Category 2 loses its only word: {3, 1} becomes {3, 0}.
        QTest::addRow("the last word shown: the one before") << qint64(13) << 2 << 1 << QList<qint64>{3, 0};
        // 13 is shown at index 2 and moves to 1 when 11 goes, so the index must drop by one to
        // stay on the same word.
        QTest::addRow("a word before the shown one") << qint64(11) << 2 << 1 << QList<qint64>{2, 1};
        QTest::addRow("a word after the shown one") << qint64(13) << 0 << 0 << QList<qint64>{3, 0};
        // -1 means no word is chosen, and a deletion must not choose one.
        QTest::addRow("nothing shown") << qint64(11) << -1 << -1 << QList<qint64>{2, 1};
    }
    void deletion()
    {
        QFETCH(qint64, removed);
        QFETCH(int, indexBefore);
        QFETCH(int, indexAfter);
        QFETCH(QList<qint64>, counts);
        Service fixture;
        serveWords(fixture.app.server);
        fixture.app.server.setReply(unfavoritePath, Reply::json(R"({"code":2000})"));
        FavoriteWordsController controller;
        QCoro::waitFor(controller.loadData());
        // Set after the load, when there are words for the index to point at.
        controller.setCurrentWordIndex(indexBefore);
        const qint64 shownBefore = indexBefore >= 0 ? controller.favoriteWords().at(indexBefore).id : -1;
        Toasts toasts;
        QVERIFY(QCoro::waitFor(controller.deleteFavoriteWord(removed)));
        QVERIFY(!idsOf(controller.favoriteWords()).contains(removed));
        QCOMPARE(controller.currentWordIndex(), indexAfter);
        // If the word on show was not the one deleted, the pane must still show that same word,
        // whatever its index is now.
        if (shownBefore != removed && indexAfter >= 0)
            QCOMPARE(controller.getCurrentWord()->id, shownBefore);
        // Category 1 keeps counting word 14, which is not on the page: its 3 becomes 2 after a
        // deletion, where counting the loaded words would give 1.
        QCOMPARE(countsOf(controller.categories()), counts);
        // The 全部 chip counts loaded words, so it reads 3 - 1 = 2 in each row.
        QCOMPARE(controller.chips().first().wordCount, 2);
    }

    void failedDeletionKeepsTheWord()
    {
        Service fixture;
        serveWords(fixture.app.server);
        // A page of HTML is no confirmation, so the deletion counts as failed and nothing may be
        // removed locally.
        fixture.app.server.setReply(unfavoritePath, html());
        FavoriteWordsController controller;
        QCoro::waitFor(controller.loadData());
        Toasts toasts;
        QVERIFY(!QCoro::waitFor(controller.deleteFromDialog(12)));
        QCOMPARE(toasts.byKind(), QStringList{u"error:删除失败，请稍后重试"_qs});
        QCOMPARE(idsOf(controller.favoriteWords()), (QList<qint64>{11, 12, 13}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The spaces around the word are cut before it is sent: the request carries дом. Input
        // that is blank after the cut is refused.
        QTest::addRow("a word") << u"  дом "_qs << true;
        QTest::addRow("spaces") << u"   "_qs << false;
        QTest::addRow("nothing") << QString() << false;
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Service fixture;
        fixture.app.server.setReply(listPath, listReply(Json::array()));
        FavoriteWordsController controller;
        // The return value says at once whether the text was accepted; the load itself runs on and
        // is waited for below.
        QCOMPARE(controller.submitSearch(typed), accepted);
        QTRY_VERIFY(!controller.isLoading());
        // A refused search must not reach the server at all.
        QCOMPARE(fixture.sent(listPath), accepted ? 1 : 0);
        if (accepted)
            QVERIFY(fixture.lastBody(listPath)["keyword"] == "дом");
    }
};
QY_REGISTER_TEST(TestFavoriteWords);

// The category page's dialogs: what they refuse, send and say.
class TestFavoriteCategoryForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void create_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("toasts");
        // The body expected at the create endpoint; a null Json stands for no request sent.
        QTest::addColumn<Json>("sent");
        const Reply created = Reply::json(R"({"code":2000,"data":{"id":9,"categoryName":"动词"}})");
        QTest::addRow("a blank name") << u"   "_qs << u"常用"_qs << created << false
                                      << QStringList{u"info:请输入分类名称"_qs} << Json();
        // The name loses its outer spaces, and a description that is only spaces is left out of
        // the body, not sent as an empty text.
        QTest::addRow("a description of spaces")
            << u" 动词 "_qs << u"   "_qs << created << true << QStringList{u"success:分类创建成功"_qs}
            << Json{{"categoryName", "动词"}};
        QTest::addRow("a description")
            << u"动词"_qs << u" 常用 "_qs << created << true << QStringList{u"success:分类创建成功"_qs}
            << Json{{"categoryName", "动词"}, {"description", "常用"}};
        // The toast has a fixed text; the server's own message, 重名, is not shown to the user.
        QTest::addRow("refused") << u"动词"_qs << QString() << Reply::json(R"({"code":500,"message":"重名"})") << false
                                 << QStringList{u"error:分类创建失败，请稍后重试"_qs} << Json{{"categoryName", "动词"}};
    }
    void create()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(Reply, reply);
        QFETCH(bool, closes);
        QFETCH(QStringList, toasts);
        QFETCH(Json, sent);
        Service fixture;
        fixture.app.server.setReply(createPath, reply);
        FavoriteCategoryController controller;
        Toasts shown;
        QCOMPARE(QCoro::waitFor(controller.createFromDialog(name, description)), closes);
        QCOMPARE(shown.byKind(), toasts);
        QVERIFY(fixture.lastBody(createPath) == sent);
        // No categories were loaded first, so the list holds just the new one, or nothing when the
        // creation was refused.
        QCOMPARE(controller.categories().size(), closes ? 1 : 0);
        // The reply has no word count, and a missing count has to read as 0.
        if (closes)
            QCOMPARE(controller.categories().first().wordCount, 0);
    }

    void edit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("toast");
        QTest::addRow("a blank name") << u"  "_qs << false << u"info:请输入分类名称"_qs;
        QTest::addRow("a name") << u"动词"_qs << true << u"info:编辑功能开发中..."_qs;
    }
    void edit()
    {
        QFETCH(QString, name);
        QFETCH(bool, closes);
        QFETCH(QString, toast);
        // Neither outcome needs a server, so there is no Service here. The clock alone is set, to
        // keep this row's toast clear of the rule about repeated toasts.
        FakeClock clock(nextStart());
        FavoriteCategoryController controller;
        Toasts shown;
        QCOMPARE(controller.submitEdit(name), closes);
        QCOMPARE(shown.byKind(), QStringList{toast});
    }

    void remove_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("toast");
        QTest::addRow("deleted") << Reply::json(R"({"code":2000})") << true << u"success:分类删除成功"_qs;
        QTest::addRow("refused") << Reply::json(R"({"code":500})") << false << u"error:分类删除失败，请稍后重试"_qs;
        // An unreadable answer ends like a refusal: same toast, and the category stays.
        QTest::addRow("an HTML page") << html() << false << u"error:分类删除失败，请稍后重试"_qs;
    }
    void remove()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, removed);
        QFETCH(QString, toast);
        Service fixture;
        fixture.app.server.setReply(categoriesPath,
                                    categoriesReply(Json::array({category(1, u"默认"_qs, true), category(2, u"动词"_qs)})));
        fixture.app.server.setReply(deletePath, reply);
        FavoriteCategoryController controller;
        // Both categories must be in the list before the deletion, or the sizes below would prove
        // nothing.
        QCoro::waitFor(controller.loadCategories());
        Toasts shown;
        QCOMPARE(QCoro::waitFor(controller.deleteFromDialog(2)), removed);
        QCOMPARE(shown.byKind(), QStringList{toast});
        QCOMPARE(controller.categories().size(), removed ? 1 : 2);
        // The service's own list must agree with the controller's, as other pages read their
        // categories from it.
        QCOMPARE(fixture.service->favoriteCategories()->count(), removed ? 1 : 2);
    }
};
QY_REGISTER_TEST(TestFavoriteCategoryForms);

#include "tst_favorite_pages.moc"
