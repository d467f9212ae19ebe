/*
 * Pins down how the favourites service reads the server's answers, what it sends, and what it
 * remembers between calls. Table tests feed one reply to one call and compare the result. The
 * longer tests follow a sequence of calls and count the requests, because a request that is
 * missing shows that the cache answered. In the queued replies the last one goes on answering once
 * the others are used up, and several expected values rest on that.
 */
#include "favorites_fixture.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

using namespace FavoritesFixture;
using Reply = FakeHttpServer::Reply;

namespace {
// One call of the service against its endpoint, giving what the caller sees.
bool runCall(FavoriteWordService &service, const QString &call)
{
    if (call == u"check")
        return QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs));
    if (call == u"favorite")
        return QCoro::waitFor(service.favoriteWord(1, u"russian_word"_qs, u"42"_qs, u"单词学习收藏"_qs));
    if (call == u"unfavorite")
        return QCoro::waitFor(service.unfavoriteWord(7));
    if (call == u"deleteCategory")
        return QCoro::waitFor(service.deleteFavoriteCategory(3));
    return QCoro::waitFor(service.createFavoriteCategory(u"动词"_qs, QString())).has_value();
}

QString pathOf(const QString &call)
{
    if (call == u"check")
        return checkPath;
    if (call == u"favorite")
        return favoritePath;
    if (call == u"unfavorite")
        return unfavoritePath;
    if (call == u"deleteCategory")
        return deletePath;
    return createPath;
}

// Exactly one full page of a hundred, which makes the search ask for another. The word ids run
// from w1 to w100 for firstId 1, so they never match the target or nowhere that the tests look
// for.
Json hundredRecords(qint64 firstId)
{
    Json records = Json::array();
    for (qint64 id = firstId; id < firstId + 100; ++id)
        records.push_back(record(id, u"w"_qs + QString::number(id)));
    return records;
}
} // namespace

// The answers of the favourites endpoints and what each call makes of them.
class TestFavoriteService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void responses_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("expected");
        // An explicit success:false outweighs the code 2000 beside it, for each of the five calls.
        const Reply refusedWith2000 = Reply::json(R"({"success":false,"code":2000,"message":"失败"})");
        // Neither success nor code: the row that uses it expects a readable object without a sign
        // of refusal to pass as success.
        const Reply neither = Reply::json(R"({"message":"ok"})");

        QTest::addRow("check: true") << u"check"_qs << Reply::json("true") << true;
        QTest::addRow("check: false") << u"check"_qs << Reply::json("false") << false;
        // A check also reads plain text, whatever its case. The calls that change something do
        // not: the same text counts as a failure for favorite and unfavorite.
        QTest::addRow("check: TRUE as text") << u"check"_qs << text("TRUE") << true;
        QTest::addRow("check: data true") << u"check"_qs << Reply::json(R"({"code":2000,"data":true})") << true;
        QTest::addRow("check: favorited true")
            << u"check"_qs << Reply::json(R"({"code":2000,"data":{"favorited":true}})") << true;
        // Only a JSON boolean counts inside data; the text "true" does not.
        QTest::addRow("check: favorited as text")
            << u"check"_qs << Reply::json(R"({"code":2000,"data":{"favorited":"true"}})") << false;
        QTest::addRow("check: 2000 without data") << u"check"_qs << Reply::json(R"({"code":2000})") << false;
        QTest::addRow("check: an HTML page") << u"check"_qs << html() << false;
        QTest::addRow("check: refused with 2000") << u"check"_qs << refusedWith2000 << false;
        // The status decides before the body does: a true that comes with status 500 is still a
        // failed check.
        QTest::addRow("check: server error") << u"check"_qs << Reply::json("true", 500) << false;

        QTest::addRow("favorite: code 2000") << u"favorite"_qs << Reply::json(R"({"code":2000})") << true;
        QTest::addRow("favorite: code 0") << u"favorite"_qs << Reply::json(R"({"code":0})") << true;
        QTest::addRow("favorite: success") << u"favorite"_qs << Reply::json(R"({"success":true})") << true;
        QTest::addRow("favorite: a bare true") << u"favorite"_qs << Reply::json("true") << true;
        QTest::addRow("favorite: a bare false") << u"favorite"_qs << Reply::json("false") << false;
        // For an addition any bare JSON value but false passes, a number included; the bare list
        // in the unfavorite rows passes in the same way.
        QTest::addRow("favorite: a bare number") << u"favorite"_qs << Reply::json("1") << true;
        QTest::addRow("favorite: success false beside 2000")
            << u"favorite"_qs << Reply::json(R"({"success":false,"code":2000})") << false;
        QTest::addRow("favorite: TRUE as text") << u"favorite"_qs << text("TRUE") << false;
        QTest::addRow("favorite: neither key") << u"favorite"_qs << neither << true;
        QTest::addRow("favorite: an HTML page") << u"favorite"_qs << html() << false;
        QTest::addRow("favorite: refused with 2000") << u"favorite"_qs << refusedWith2000 << false;
        QTest::addRow("favorite: code 500") << u"favorite"_qs << Reply::json(R"({"code":500})") << false;
        QTest::addRow("favorite: server error") << u"favorite"_qs << Reply::json(R"({"code":2000})", 502) << false;

        QTest::addRow("unfavorite: code 2000") << u"unfavorite"_qs << Reply::json(R"({"code":2000})") << true;
        QTest::addRow("unfavorite: a bare true") << u"unfavorite"_qs << Reply::json("true") << true;
        QTest::addRow("unfavorite: a bare false") << u"unfavorite"_qs << Reply::json("false") << false;
        QTest::addRow("unfavorite: a bare list") << u"unfavorite"_qs << Reply::json("[]") << true;
        QTest::addRow("unfavorite: TRUE as text") << u"unfavorite"_qs << text("TRUE") << false;
        QTest::addRow("unfavorite: an HTML page") << u"unfavorite"_qs << html() << false;
        QTest::addRow("unfavorite: refused with 2000") << u"unfavorite"_qs << refusedWith2000 << false;

        QTest::addRow("delete category: success") << u"deleteCategory"_qs << Reply::json(R"({"success":true})") << true;
        // Stricter than unfavorite: deleting a category needs an object that reports success, and
        // a bare true is not enough.
        QTest::addRow("delete category: a bare true") << u"deleteCategory"_qs << Reply::json("true") << false;
        QTest::addRow("delete category: an HTML page") << u"deleteCategory"_qs << html() << false;
        QTest::addRow("delete category: refused with 2000") << u"deleteCategory"_qs << refusedWith2000 << false;

        QTest::addRow("create category: a category")
            << u"create"_qs << Reply::json(R"({"code":2000,"data":{"id":9,"categoryName":"动词"}})") << true;
        // A success code alone is not enough here, because the caller needs the new category;
        // without an object in data the result is empty.
        QTest::addRow("create category: 2000 without data") << u"create"_qs << Reply::json(R"({"code":2000})") << false;
        QTest::addRow("create category: data not an object")
            << u"create"_qs << Reply::json(R"({"code":2000,"data":true})") << false;
        QTest::addRow("create category: an HTML page") << u"create"_qs << html() << false;
        QTest::addRow("create category: refused with 2000") << u"create"_qs << refusedWith2000 << false;
    }
    void responses()
    {
        QFETCH(QString, call);
        QFETCH(Reply, reply);
        QFETCH(bool, expected);
        // A new service for each row, so a check is never answered from what an earlier row left
        // in the cache.
        Service fixture;
        fixture.app.server.setReply(pathOf(call), reply);
        QCOMPARE(runCall(*fixture.service, call), expected);
    }

    // What each call sends: optional keys only when given.
    void requestBodies()
    {
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        fixture.app.server.setReply(listPath, listReply(Json::array()));
        fixture.app.server.setReply(createPath, Reply::json(R"({"code":2000,"data":{"id":9}})"));
        // No reply is set for the check, since only the body sent is of interest. Whole objects
        // are compared throughout this test, so an extra key fails as surely as a missing one.
        QCoro::waitFor(service.isWordFavorited(u"dictionary_cache"_qs, u"1234"_qs));
        QVERIFY(fixture.lastBody(checkPath) == (Json{{"wordType", "dictionary_cache"}, {"wordId", "1234"}}));
        // -1 stands for no category and an empty text for no filter, and each of them leaves its
        // key out of the body.
        QCoro::waitFor(service.getFavoriteWords(100, -1, QString(), QString()));
        QVERIFY(fixture.lastBody(listPath) == (Json{{"current", 1}, {"size", 100}}));
        QCoro::waitFor(service.getFavoriteWords(100, 3, u"russian_word"_qs, u"дом"_qs));
        QVERIFY(fixture.lastBody(listPath) == (Json{{"current", 1}, {"size", 100}, {"categoryId", 3},
                                                   {"wordType", "russian_word"}, {"keyword", "дом"}}));
        QCoro::waitFor(service.favoriteWord(2, u"russian_word"_qs, u"42"_qs, u"闪卡学习收藏"_qs));
        QVERIFY(fixture.lastBody(favoritePath) == (Json{{"categoryId", 2}, {"wordType", "russian_word"},
                                                       {"wordId", "42"}, {"notes", "闪卡学习收藏"}}));
        QCoro::waitFor(service.unfavoriteWord(7));
        QVERIFY(fixture.lastBody(unfavoritePath) == (Json{{"favoriteId", 7}}));
        // An empty description is left out, not sent as an empty text.
        QCoro::waitFor(service.createFavoriteCategory(u"动词"_qs, QString()));
        QVERIFY(fixture.lastBody(createPath) == (Json{{"categoryName", "动词"}}));
        QCoro::waitFor(service.createFavoriteCategory(u"名词"_qs, u"常用"_qs));
        QVERIFY(fixture.lastBody(createPath) == (Json{{"categoryName", "名词"}, {"description", "常用"}}));
        QCoro::waitFor(service.deleteFavoriteCategory(3));
        QVERIFY(fixture.lastBody(deletePath) == (Json{{"categoryId", 3}}));
        // A call without parameters still sends an object, an empty one.
        QCoro::waitFor(service.getFavoriteCategories());
        QVERIFY(fixture.lastBody(categoriesPath) == Json::object());
    }

    // The word lists in their shapes; one unreadable record empties the answer.
    void wordList_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QList<qint64>>("ids");
        // Spliced into the replies below as raw text, so the same two records appear in several
        // envelopes.
        const QByteArray two = QByteArray::fromStdString(Json::array({record(1, u"a"_qs), record(2, u"b"_qs)}).dump());
        QTest::addRow("records") << Reply::json(R"({"code":2000,"data":{"records":)" + two + "}}")
                                 << QList<qint64>{1, 2};
        QTest::addRow("a list as data") << Reply::json(R"({"success":true,"data":)" + two + "}")
                                        << QList<qint64>{1, 2};
        // Without an envelope the list is not accepted, although the category list and unfavorite
        // do take a bare list.
        QTest::addRow("a bare list") << Reply::json(two) << QList<qint64>{};
        // The records are readable, but the code refuses, and the refusal wins.
        QTest::addRow("refused") << Reply::json(R"({"code":500,"data":{"records":)" + two + "}}")
                                 << QList<qint64>{};
        QTest::addRow("no records") << Reply::json(R"({"code":2000,"data":{}})") << QList<qint64>{};
        // The second id is a text, and that costs the first record too: the answer is empty, not
        // the list {1}.
        QTest::addRow("an id as text")
            << Reply::json(R"({"code":2000,"data":{"records":[{"id":1,"wordId":"a"},{"id":"2","wordId":"b"}]}})")
            << QList<qint64>{};
        // A word id must be a text; the number 5 is not converted.
        QTest::addRow("a numeric word id")
            << Reply::json(R"({"code":2000,"data":{"records":[{"id":1,"wordId":5}]}})") << QList<qint64>{};
    }
    void wordList()
    {
        QFETCH(Reply, reply);
        QFETCH(QList<qint64>, ids);
        Service fixture;
        fixture.app.server.setReply(listPath, reply);
        QList<qint64> got;
        for (const FavoriteWordResponse &word :
             QCoro::waitFor(fixture.service->getFavoriteWords(100, -1, QString(), QString())))
            got.append(word.id);
        QCOMPARE(got, ids);
    }

    // A word's state belongs to the user who asked: another user is asked
    // for again, and the first one's answer is still there when they return.
    void cacheAcrossUsers()
    {
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        // The first check gets true and the second false. A third request would get false again,
        // so a true after the switch back can only come from the cache.
        fixture.app.server.setReplies(checkPath, {Reply::json("true"), Reply::json("false")});
        QVERIFY(QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        fixture.users.updateLoginUserInfo(userNamed(u"u-2"_qs));
        QVERIFY(!QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QCOMPARE(fixture.sent(checkPath), 2);
        fixture.users.updateLoginUserInfo(userNamed(u"u-1"_qs));
        QVERIFY(QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        // Still two requests: the first user's answer was kept while the second user was logged
        // in.
        QCOMPARE(fixture.sent(checkPath), 2);
        service.clearCache();
        // With the cache cleared the server is asked a third time, and its false replaces the true
        // kept before.
        QVERIFY(!QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QCOMPARE(fixture.sent(checkPath), 3);
    }

    // Adds and removals, by word or by favourite id, set the state and the
    // category's count; a failed check is not kept.
    void cacheFollowsChanges()
    {
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        fixture.app.server.setReply(categoriesPath, categoriesReply(Json::array({category(1, u"默认"_qs, true)})));
        fixture.app.server.setReply(listPath, listReply(Json::array({record(7, u"42"_qs, 1)})));
        fixture.app.server.setReply(unfavoritePath, Reply::json(R"({"code":2000})"));
        fixture.app.server.setReply(favoritePath, Reply::json(R"({"code":2000})"));
        // The failed check reads as false but is not kept, so the second check asks again and gets
        // true. Any further request would get true as well, which lets the false results further
        // down prove that they come from the cache.
        fixture.app.server.setReplies(checkPath, {Reply::json("{}", 500), Reply::json("true")});
        QVERIFY(!QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QVERIFY(QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        // The count of 1 comes from the single record in the list answer. The list object stays
        // the same, so this pointer can be used to follow the count through the changes below.
        FavoriteCategoryList *categories = QCoro::waitFor(service.getFavoriteCategories());
        QCOMPARE(countsOf(categories->items()), QList<qint64>{1});

        // The page's removal: it knows only the favourite id.
        QCOMPARE(QCoro::waitFor(service.getFavoriteWords(100, -1, QString(), QString())).size(), 1);
        QVERIFY(QCoro::waitFor(service.unfavoriteWord(7)));
        // The server would still say true here, so this false is the state set by the removal.
        QVERIFY(!QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QCOMPARE(countsOf(categories->items()), QList<qint64>{0});

        // The addition names its category itself, so the count can go from 0 back to 1 without a
        // new list.
        QVERIFY(QCoro::waitFor(service.favoriteWord(1, u"russian_word"_qs, u"42"_qs, QString())));
        QVERIFY(QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QCOMPARE(countsOf(categories->items()), QList<qint64>{1});

        // The caller gives the word only, and the service has to find favourite 7 by itself.
        QVERIFY(QCoro::waitFor(service.unfavoriteWordByWordId(u"russian_word"_qs, u"42"_qs)));
        QVERIFY(!QCoro::waitFor(service.isWordFavorited(u"russian_word"_qs, u"42"_qs)));
        QCOMPARE(countsOf(categories->items()), QList<qint64>{0});
        // The two checks from the start, the failed one and the repeated one; every later check
        // was answered from the cache.
        QCOMPARE(fixture.sent(checkPath), 2);
    }

    // A favourite past the first hundred is found on a later page and removed.
    void removalPastFirstHundred()
    {
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        Json second = Json::array({record(150, u"target"_qs)});
        // Page one is full and holds ids 1 to 100, so the search must go on; the target is the
        // only record on page two.
        fixture.app.server.setReplies(listPath, {listReply(hundredRecords(1)), listReply(second)});
        fixture.app.server.setReply(unfavoritePath, Reply::json(R"({"code":2000})"));
        QVERIFY(QCoro::waitFor(service.unfavoriteWordByWordId(u"russian_word"_qs, u"target"_qs)));
        const QList<FakeHttpServer::Request> pages = fixture.app.server.requestsTo(listPath);
        QCOMPARE(pages.size(), 2);
        QVERIFY(Json::parse(pages.at(1).body.toStdString())["current"] == 2);
        // The type stays in the request for each page, so the later pages belong to the same
        // filtered list.
        QVERIFY(Json::parse(pages.at(1).body.toStdString())["wordType"] == "russian_word");
        // The id comes from the record that was found: the caller knew only the word.
        QVERIFY(fixture.lastBody(unfavoritePath) == (Json{{"favoriteId", 150}}));
    }

    // A word on no page is not found, also when the server sends page one for every page.
    void missingWordEndsTheSearch_data()
    {
        QTest::addColumn<QList<Reply>>("pages");
        QTest::addColumn<int>("requests");
        // An empty page two ends the search: fewer than a hundred records means there is nothing
        // after it.
        QTest::addRow("a short last page") << QList<Reply>{listReply(hundredRecords(1)), listReply(Json::array())} << 2;
        // The one reply serves every request, so page two is full again and its length alone would
        // never end the search. It has to stop because the page repeats.
        QTest::addRow("the same page again") << QList<Reply>{listReply(hundredRecords(1))} << 2;
        // A page that cannot be read ends the search as not found, without another try.
        QTest::addRow("a failed page") << QList<Reply>{listReply(hundredRecords(1)), Reply::json("{}", 500)} << 2;
    }
    void missingWordEndsTheSearch()
    {
        QFETCH(QList<Reply>, pages);
        QFETCH(int, requests);
        Service fixture;
        fixture.app.server.setReplies(listPath, pages);
        // With the check answering true, an empty id at the end cannot come from a check that said
        // no.
        fixture.app.server.setReply(checkPath, Reply::json("true"));
        QVERIFY(!QCoro::waitFor(fixture.service->unfavoriteWordByWordId(u"russian_word"_qs, u"nowhere"_qs)));
        // Counted before getFavoriteId is called, since that may send list requests of its own.
        QCOMPARE(fixture.sent(listPath), requests);
        // With no id found, there is nothing to remove, and no removal may be sent.
        QCOMPARE(fixture.sent(unfavoritePath), 0);
        QCOMPARE(QCoro::waitFor(fixture.service->getFavoriteId(u"russian_word"_qs, u"nowhere"_qs)), std::nullopt);
    }

    // The category list is refilled from every readable answer and recounted
    // from one list request per category; a failed request keeps it.
    void categories_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("counts");
        const QStringList before{u"旧分类"_qs};
        // The 9 sent with the second category does not survive: its count becomes 1, the number of
        // records in the second list answer, and the first category gets 2 from the first answer.
        QTest::addRow("a bare list")
            << Reply::json(R"([{"id":1,"categoryName":"默认"},{"id":2,"categoryName":"动词","wordCount":9}])")
            << QStringList{u"默认"_qs, u"动词"_qs} << QList<qint64>{2, 1};
        // Code 0 is as good as 2000. The single category takes the first list answer, hence a
        // count of 2.
        QTest::addRow("envelope, code 0") << Reply::json(R"({"code":0,"data":[{"id":4,"categoryName":"名词"}]})")
                                          << QStringList{u"名词"_qs} << QList<qint64>{2};
        // An answer that arrives but refuses empties the list, and so does a page of HTML. Only a
        // failed request, as in the last row, leaves the old category with its count of 5.
        QTest::addRow("refused: emptied") << Reply::json(R"({"success":false,"code":500,"data":[]})") << QStringList{}
                                          << QList<qint64>{};
        QTest::addRow("an HTML page: emptied") << html() << QStringList{} << QList<qint64>{};
        QTest::addRow("server error: kept") << Reply::json("{}", 500) << before << QList<qint64>{5};
    }
    void categories()
    {
        QFETCH(Reply, reply);
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, counts);
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        FavoriteCategoryResponse old;
        old.id = 9;
        old.categoryName = u"旧分类"_qs;
        old.wordCount = 5;
        // Filled beforehand, so that a list that was emptied can be told from one that was kept.
        service.favoriteCategories()->setItems({old});
        fixture.app.server.setReply(categoriesPath, reply);
        // Handed out in the order of the categories: two records for the first, one for the
        // second.
        fixture.app.server.setReplies(listPath, {listReply(Json::array({record(1, u"a"_qs), record(2, u"b"_qs)})),
                                                 listReply(Json::array({record(3, u"c"_qs)}))});
        FavoriteCategoryList *list = QCoro::waitFor(service.getFavoriteCategories());
        // The call returns the service's own list and not a copy, so anything that holds the list
        // sees the refill.
        QCOMPARE(list, service.favoriteCategories());
        QStringList shown;
        for (const FavoriteCategoryResponse &c : list->items())
            shown.append(c.categoryName);
        QCOMPARE(shown, names);
        QCOMPARE(countsOf(list->items()), counts);
        // Counting asks for up to 1000 records at once, where the page's calls ask for 100. The
        // other rows count no category, so they have no such request to look at.
        if (!names.isEmpty() && names != QStringList{u"旧分类"_qs})
            QVERIFY(fixture.lastBody(listPath)["size"] == 1000);
    }

    // Creating appends with the server's count; deleting removes.
    void createAndDelete()
    {
        Service fixture;
        FavoriteWordService &service = *fixture.service;
        // The reply leaves out the word count, which then reads as 0 in the new category.
        fixture.app.server.setReply(createPath, Reply::json(R"({"code":2000,"data":{"id":9,"categoryName":"动词"}})"));
        fixture.app.server.setReply(deletePath, Reply::json(R"({"code":2000})"));
        const std::optional<FavoriteCategoryResponse> created =
            QCoro::waitFor(service.createFavoriteCategory(u"动词"_qs, QString()));
        QVERIFY(created);
        QCOMPARE(created->wordCount, 0);
        QCOMPARE(service.favoriteCategories()->count(), 1);
        // The list starts empty, so category 9 is the only entry, and its removal by id brings the
        // count back to 0.
        QVERIFY(QCoro::waitFor(service.deleteFavoriteCategory(9)));
        QCOMPARE(service.favoriteCategories()->count(), 0);
    }
};
QY_REGISTER_TEST(TestFavoriteService);

#include "tst_favorite_service.moc"
