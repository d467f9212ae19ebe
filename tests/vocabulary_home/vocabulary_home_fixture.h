/*
 * Builds what the word-book tests run on: JSON in the shape of the records reply, and a fixture
 * that joins a login service, a fake server and the controller under test. A test passes record()
 * results through answer() to the server, then lets the controller load them. The login service
 * goes into the global registry, so only one Fixture should be alive at a time.
 */
#pragma once

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/learning/learning_mode.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "modules/vocabulary/vocabulary_controller.h"

#include <QCoroTask>
#include <QTest>

namespace VocabularyHome {
inline const QString recordsPath = QStringLiteral("/api/learning/records");
inline const QString deletePath = QStringLiteral("/api/wordbooks/delete");

// One learning record of a book with its counts.
inline Json record(const char *id, const char *title, int learned, int total, int due = 0)
{
    Json ids = Json::array();
    for (int i = 0; i < due; ++i)
        ids.push_back("w" + std::to_string(i));
    // The index counts from 0: 12 learned words are sent as 11, and none as -1.
    return Json{{"wordbookId", id},
                {"lastLearnedIndex", learned - 1},
                {"totalCount", total},
                {"reviewWordIds", ids},
                {"wordbook", {{"wordbookId", id}, {"title", title}, {"category", "基础俄语"}, {"wordCount", total},
                              {"reviewStatus", "approved"}}}};
}

inline FakeHttpServer::Reply answer(const Json &records, int code = 2000, int delayMs = 0)
{
    // Success and message follow from the code, so any code other than 2000 gives a consistent
    // refusal.
    const Json body{{"success", code == 2000}, {"message", code == 2000 ? "操作成功" : "服务器忙"}, {"code", code},
                    {"data", records}};
    return {.body = QByteArray::fromStdString(body.dump()), .delayMs = delayMs};
}

inline QStringList titlesOf(const VocabularyController &controller)
{
    QStringList titles;
    for (const VocabularyBookItem &item : controller.bookItems().items())
        titles << item.title;
    return titles;
}

// A signed-in learner, the fake server and a controller on it. The clock is
// stepped by hand.
struct Fixture
{
    FakeClock clock;
    FakeAppServer fake;
    AuthService *auth = nullptr;
    // Empty once a test has released it to the registry.
    std::unique_ptr<VocabularyController> controller;

    explicit Fixture(bool signedIn = true)
    {
        auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        auth->setIsLoggedIn(signedIn);
        controller = std::make_unique<VocabularyController>(fake.http.get());
    }
    ~Fixture()
    {
        // Reverse of the construction order: the controller goes while the login service is still
        // registered.
        controller.reset();
        Registry::instance().remove<AuthService>({}, true);
    }

    // The mode's wire name each records request carried, in order.
    QStringList requestedModes() const
    {
        QStringList modes;
        for (const FakeHttpServer::Request &request : fake.server.requestsTo(recordsPath))
            modes << QString::fromStdString(Json::parse(request.body.toStdString())["learningMode"].get<std::string>());
        return modes;
    }
};
} // namespace VocabularyHome
