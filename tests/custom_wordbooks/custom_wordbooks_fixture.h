/*
 * Builds the signed-in world the custom word-book tests run in, plus small helpers that read its
 * results. A Fixture holds the virtual clock, the fake app server with the word-book endpoints on
 * it, and the toast log, while the auth service, the change flag and the controllers live in the
 * global Registry. A test opens a controller through the fixture, acts on it, then compares its
 * rows with the requests the server recorded. The destructor takes out of the Registry what the
 * fixture put there.
 */
#pragma once

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/wordbook/custom_wordbook_changes.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_custom_wordbook_server.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "modules/custom_wordbooks/custom_wordbook_manage_words_controller.h"
#include "test_support.h"
#include "toast_log.h"

#include <QTest>

namespace CustomBooks {
using Server = FakeCustomWordbookServer;

// `success` follows the code unless given: code 4000 alone yields false. Passing false with 2000
// builds the contradictory answer that a check of the code alone would accept.
inline FakeHttpServer::Reply envelope(const Json &data, int code = 2000, const char *message = "操作成功",
                                      std::optional<bool> success = std::nullopt)
{
    const Json body{{"success", success.value_or(code == 2000)}, {"message", message}, {"code", code}, {"data", data}};
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(body.dump()));
}

inline Json searchWord(const char *id, const char *word)
{
    return Json{{"id", id}, {"word", word}, {"translation", "译"}};
}

// Order and duplicates are kept, so comparing the result also checks the sequence of the rows.
inline QStringList wordsOf(const QList<RuzezonWordRow> &rows)
{
    QStringList words;
    for (const RuzezonWordRow &row : rows)
        words << row.word();
    return words;
}

inline QStringList idsOf(const QList<RuzezonWordRow> &rows)
{
    QStringList ids;
    for (const RuzezonWordRow &row : rows)
        ids << row.id();
    return ids;
}

// A signed-in learner on the fake custom word-book server, the change flag
// registered as start-up does, virtual time stepped by hand.
struct Fixture
{
    FakeClock clock;
    FakeAppServer fake;
    // Takes `fake.server` by reference, so it must stay declared after `fake`.
    Server books{fake.server};
    AuthService *auth = nullptr;
    ObservableBool *changed = nullptr;
    TestSupport::ToastLog toasts;

    Fixture()
    {
        auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        auth->setIsLoggedIn(true);
        changed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(CustomWordbookChanges::flagTag)});
    }
    ~Fixture()
    {
        // Controllers leave before the flag and the auth service. These lines run even when a test
        // opened no such controller.
        Registry::instance().remove<CustomWordbookManageWordsController>({}, true);
        Registry::instance().remove<CustomWordbookController>({}, true);
        Registry::instance().remove<ObservableBool>(QLatin1String(CustomWordbookChanges::flagTag), true);
        Registry::instance().remove<AuthService>({}, true);
        // Runs while the clock and the servers still exist, since members are destroyed only after
        // this body.
        TestSupport::flushDeferredDeletes();
    }

    // The registered controller once its first list came.
    CustomWordbookController *openBooks()
    {
        const int before = requests(Server::listPath);
        auto *controller = Registry::instance().put<CustomWordbookController>(
            new CustomWordbookController(fake.http.get()));
        // A new list request must show up first: isLoading() alone could still be false before
        // loading starts. Null after the timeout, so callers check it.
        if (!QTest::qWaitFor([&] { return requests(Server::listPath) > before && !controller->isLoading(); },
                             TestSupport::patienceMs))
            return nullptr;
        return controller;
    }

    // The book of the server's list with that id.
    std::shared_ptr<const CustomWordbook> book(const QString &id)
    {
        // Asks the server itself, which adds one request to the count for listPath. A failed list
        // counts as empty and ends in null.
        const ApiResult<QList<CustomWordbook>> list
            = QCoro::waitFor(CustomWordbookService(fake.http.get()).getMyCustomWordbooks());
        for (const CustomWordbook &listed : list.dataOr({})) {
            if (listed.id == id)
                return std::make_shared<const CustomWordbook>(listed);
        }
        return nullptr;
    }

    CustomWordbookManageWordsController *openManage(const QString &bookId)
    {
        auto *controller = Registry::instance().put<CustomWordbookManageWordsController>(
            new CustomWordbookManageWordsController(book(bookId), fake.http.get()));
        // Waits for at least one word, so opening an empty book times out and gives null.
        if (!QTest::qWaitFor([&] { return !controller->isLoading() && controller->words()->count() > 0; },
                             TestSupport::patienceMs))
            return nullptr;
        return controller;
    }

    QList<Json> bodies(const QString &path) const
    {
        QList<Json> list;
        // A body that is not JSON becomes a discarded value instead of throwing, so the list stays
        // as long as the requests.
        for (const FakeHttpServer::Request &request : fake.server.requestsTo(path))
            list << Json::parse(request.body.toStdString(), nullptr, false);
        return list;
    }
    int requests(const QString &path) const { return int(fake.server.requestsTo(path).size()); }
};

// The answers of `path` that the client logged since `mark`.
// The word-book tab's loads of its selected mode (its preloads ask for the others).
inline int tabLoads(const Fixture &f)
{
    int count = 0;
    for (const Json &body : f.bodies(u"/api/learning/records"_qs))
        count += body.value("learningMode", std::string()) == "traditional" ? 1 : 0;
    return count;
}

// Counts answers the client has handled, which the server's request count cannot tell.
inline int answersLogged(const TestSupport::LogMark &mark, const QString &path)
{
    int count = 0;
    for (const QString &line : mark.text().split(u'\n')) {
        if (line.contains(u"响应拦截"_qs) && line.contains(path))
            ++count;
    }
    return count;
}
} // namespace CustomBooks
