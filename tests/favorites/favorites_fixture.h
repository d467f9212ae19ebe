/*
 * Builds canned favourites answers and the set of objects the favourites tests run on. The free
 * functions make JSON in the server's shapes and wrap it as replies; a test gives these to the
 * fake server inside a Service, then calls the service itself or a controller over it. The service
 * lives in the global registry, so the test classes that use it reset the registry after each
 * test.
 */
#pragma once

#include "base/session/user_manager.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "domain/favorites/favorite_word_service.h"
#include "framework/registry.h"

#include <memory>

// The favourites endpoints of a fake application server, the service over
// them, and a user of its own.
namespace FavoritesFixture {

inline const QString checkPath = QStringLiteral("/api/favorites/words/check");
inline const QString listPath = QStringLiteral("/api/favorites/words/list");
inline const QString favoritePath = QStringLiteral("/api/favorites/words/favorite");
inline const QString unfavoritePath = QStringLiteral("/api/favorites/words/unfavorite");
inline const QString categoriesPath = QStringLiteral("/api/favorites/categories/list");
inline const QString createPath = QStringLiteral("/api/favorites/categories/create");
inline const QString deletePath = QStringLiteral("/api/favorites/categories/delete");

// An empty word type becomes russian_word. The texts come from the ids: record(11, "a") reads
// слово11 and 词11, in category 分类1.
inline Json record(qint64 id, const QString &wordId, qint64 categoryId = 1, const QString &wordType = {})
{
    return Json{{"id", id},
                {"categoryId", categoryId},
                {"categoryName", "分类" + std::to_string(categoryId)},
                {"wordType", toStdString(wordType.isEmpty() ? QStringLiteral("russian_word") : wordType)},
                {"wordId", toStdString(wordId)},
                {"wordText", "слово" + std::to_string(id)},
                {"translation", "词" + std::to_string(id)},
                {"createdAt", "2024-03-07T10:00:00"}};
}

// A list answer {code 2000, data {records}}.
inline FakeHttpServer::Reply listReply(const Json &records)
{
    return FakeHttpServer::Reply::json(
        QByteArray::fromStdString(Json{{"code", 2000}, {"data", {{"records", records}}}}.dump()));
}

// Here data is the list itself, with no records object around it as in listReply.
inline FakeHttpServer::Reply categoriesReply(const Json &categories)
{
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(Json{{"code", 2000}, {"data", categories}}.dump()));
}

inline Json category(qint64 id, const QString &name, bool isDefault = false, qint64 wordCount = 0)
{
    return Json{{"id", id}, {"categoryName", toStdString(name)}, {"isDefault", isDefault}, {"wordCount", wordCount}};
}

// The body speaks of 502, but no status is set here, so a test with this reply is about unreadable
// content.
inline FakeHttpServer::Reply html()
{
    FakeHttpServer::Reply reply;
    reply.body = "<html><body>502 Bad Gateway</body></html>";
    reply.contentType = "text/html";
    return reply;
}

inline FakeHttpServer::Reply text(const QByteArray &body)
{
    FakeHttpServer::Reply reply;
    reply.body = body;
    reply.contentType = "text/plain";
    return reply;
}

inline QList<qint64> countsOf(const QList<FavoriteCategoryResponse> &categories)
{
    QList<qint64> counts;
    for (const FavoriteCategoryResponse &c : categories)
        counts.append(c.wordCount);
    return counts;
}

inline UserInfoBean userNamed(const QString &id)
{
    UserInfoBean user;
    user.userId = id;
    return user;
}

// Each fixture's clock starts an hour after the last one's, so the rule of
// repeated toasts never hides a toast of this test.
inline qint64 nextStart()
{
    // One static serves the whole program: the first call returns 1'700'003'600'000, the second
    // 1'700'007'200'000.
    static qint64 start = 1'700'000'000'000;
    start += 3'600'000;
    return start;
}

struct Service
{
    Service() : clock(nextStart()), users(nullptr, nullptr)
    {
        clock.passEveryWait();
        users.updateLoginUserInfo(userNamed(QStringLiteral("u-1")));
        // Controllers are built without arguments and share this service's category list, so it
        // must be registered before a test creates one.
        service = Registry::instance().put<FavoriteWordService>(new FavoriteWordService(app.http.get(), &users));
    }

    Json lastBody(const QString &path) const { return app.lastBody(path); }
    qsizetype sent(const QString &path) const { return app.server.requestsTo(path).size(); }

    // Members are built in this order, whatever the constructor's list says: the clock exists
    // before the server and the users, and is destroyed after them.
    FakeClock clock;
    FakeAppServer app;
    UserManager users;
    FavoriteWordService *service = nullptr; // the registry's
};

} // namespace FavoritesFixture
