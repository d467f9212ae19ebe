/*
 * Data-driven Qt Test cases that load a learning batch from a fake HTTP server and send launches
 * through a route table and back. QTest runs each slot ending in _data first, and the slot of the
 * same name then runs once per row and fetches its cells by column name. For batches, a row sets
 * the reply's HTTP status and body and states the words, empty reason, failure and message the
 * loader must give. For launches, the route name and arguments are checked, then the opened route
 * is read back into a launch, so the opening side and the reading side cannot drift apart.
 */
#include "domain/learning/learning_batch_loader.h"
#include "domain/learning/learning_launch.h"
#include "domain/learning/wordbook_selector_controller.h"
#include "fake_app_server.h"
#include "framework/route_instance.h"
#include "framework/route_table.h"
#include "test_support.h"

#include <QTest>

// QTest stores table cells through Qt's meta-type system, so the types used as columns are
// declared to it here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LearningBatchLoader::Rules)
Q_DECLARE_METATYPE(LearningLaunch)
Q_DECLARE_METATYPE(LearningMode)
Q_DECLARE_METATYPE(std::optional<LearningEmptyReason>)
Q_DECLARE_METATYPE(LearningBatchLoader::Failure)

namespace {
using Reason = LearningEmptyReason;
using Failure = LearningBatchLoader::Failure;
using Rules = LearningBatchLoader::Rules;

// The success flag follows from the code: 2000 gives true, while 400, 2302 or 500 give false. The
// HTTP status is set apart from this, so a refusal can arrive under HTTP 200. A default Json() as
// data is sent as null.
QByteArray learningKitBody(int code, const Json &data, const char *message = "")
{
    return QByteArray::fromStdString(
        Json{{"success", code == 2000}, {"code", code}, {"message", message}, {"data", data}}.dump());
}

// The three routes as the learning features name them.
RouteTable learningKitRoutes()
{
    // Only the progressive route carries the book in its path, so that id comes back through the
    // match's parameters. The other two bring it as "bookId" in the arguments.
    return RouteTable({RouteEntry{QStringLiteral("/traditionalLearning")},
                          RouteEntry{QStringLiteral("/flashcardLearning")},
                          RouteEntry{QStringLiteral("/progressive-learning/:vocabularyBookId")}},
        RouteEntry{QStringLiteral("/404")});
}
} // namespace

// How every learning mode is opened and how it loads its batch.
class TestLearningKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each code of "/api/learning/words" under both readings of the codes.
    void batchLadder_data()
    {
        // The cells of a row must be streamed in the order and with the types of these columns.
        // The first four are input, the rest is what the loader must answer.
        QTest::addColumn<Rules>("rules");
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("words");
        QTest::addColumn<std::optional<Reason>>("reason");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        const Json three{{"words",
            Json::array({{{"id", "a"}, {"word", "дом"}, {"translation", "房子"}},
                {{"id", "b"}, {"word", "кот"}, {"translation", "猫"}},
                {{"id", "c"}, {"word", "мир"}, {"translation", "世界"}}})}};
        const Json none{{"words", Json::array()}};
        // Despite its name this is an empty reason: a batch that has words gives none.
        const std::optional<Reason> words;
        // The same ten rows run under both rule sets, with the set's name in front of the row
        // name.
        for (const auto &[name, rules] : {std::pair("four-choice", Rules::fourChoice()),
                 std::pair("progressive", Rules::progressive())}) {
            // When set, a code counts only for its own kind of session: 400 belongs to new words
            // and 2302 to review, and in the other kind either one reads as noLearningContent.
            // When not set, the code alone decides.
            const bool byKind = rules.codesBySession;
            // Fills the rules cell, so each row below starts at the review column. The reference
            // return type is needed because QTestData cannot be copied.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", name, what) << rules;
            };
            row("words") << false << 200 << learningKitBody(2000, three) << 3 << words << Failure::none << "";
            row("no words") << false << 200 << learningKitBody(2000, none) << 0
                            << std::optional(Reason::noLearningContent) << Failure::empty << "";
            // Null data under code 2000 counts as an empty batch, not as an unreadable reply.
            row("null data") << true << 200 << learningKitBody(2000, Json()) << 0
                             << std::optional(Reason::noLearningContent) << Failure::empty << "";
            row("400, new words") << false << 200 << learningKitBody(400, Json(), "今天的词学完了") << 0
                                  << std::optional(Reason::dailyGoalCompleted) << Failure::refused << "今天的词学完了";
            row("400, review") << true << 200 << learningKitBody(400, Json()) << 0
                               << std::optional(byKind ? Reason::noLearningContent : Reason::dailyGoalCompleted)
                               << Failure::refused << "";
            row("2302, review") << true << 200 << learningKitBody(2302, Json()) << 0
                                << std::optional(Reason::noReviewContent) << Failure::refused << "";
            row("2302, new words") << false << 200 << learningKitBody(2302, Json()) << 0
                                   << std::optional(byKind ? Reason::noLearningContent : Reason::noReviewContent)
                                   << Failure::refused << "";
            // This 500 is the code inside a body sent with HTTP 200, hence refused. In the next
            // row 500 is the HTTP status itself, and the loader reports unreachable with an
            // unknown reason.
            row("another code") << false << 200 << learningKitBody(500, Json()) << 0
                                << std::optional(rules.otherRefusal) << Failure::refused << "";
            row("HTTP 500") << false << 500 << QByteArray("busy") << 0 << std::optional(Reason::unknown)
                            << Failure::unreachable << "";
            row("HTTP 200, no body") << true << 200 << QByteArray() << 0 << std::optional(Reason::unknown)
                                     << Failure::unreadable << "";
        }
    }
    void batchLadder()
    {
        QFETCH(Rules, rules);
        QFETCH(bool, review);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, words);
        QFETCH(std::optional<Reason>, reason);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        FakeAppServer fake;
        const QString path = QStringLiteral("/api/learning/words");
        fake.server.setReply(path, {.status = status, .body = body});
        const LearningBatchLoader loader(fake.http.get(), rules);
        const LearningBatchRequest request{QStringLiteral("b7"), QStringLiteral("progressive"), 12, review};
        // Runs the event loop until the coroutine is done, so the request has been received and
        // its body can be read below.
        const LearningBatchLoader::Batch batch = QCoro::waitFor(loader.load(request));
        // Compared as text, so the order of the keys and the absence of further fields count as
        // well as the values.
        QCOMPARE(fake.lastBody(path).dump(),
            (review ? std::string(R"({"wordbookId":"b7","learningMode":"progressive","learningGoal":12,"review":true})")
                    : std::string(R"({"wordbookId":"b7","learningMode":"progressive","learningGoal":12,"review":false})")));
        QCOMPARE(int(batch.words.size()), words);
        QCOMPARE(batch.emptyReason, reason);
        QCOMPARE(batch.hasWords(), words > 0);
        QCOMPARE(batch.failure, failure);
        QCOMPARE(batch.message, message);
    }

    // What each opener asks for, the route and the arguments each mode
    // has always read, and the launch the mode's binding reads back from that route.
    void launchRoundTrip_data()
    {
        QTest::addColumn<LearningLaunch>("launch");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        // The last field holds a mode's extra arguments, none here. The book is optional in a
        // launch, and an empty string is still a book that is present.
        const auto tab = [](LearningMode mode, const QString &book, bool review) {
            return LearningLaunch{mode, book, review, {}};
        };
        // Goes through the study plan's own conversion, so these rows also check that the review
        // source sets the review flag and newWords clears it.
        const auto plan = [](LearningMode mode, const QString &book, DataSourceType source) {
            return StudyPlanChoice{book, QStringLiteral("书"), mode, source}.launch();
        };
        using M = LearningMode;
        QTest::addRow("word-book tab, four-choice")
            << tab(M::traditional, "b1", false) << "/traditionalLearning"
            << QVariantMap{{"bookId", "b1"}, {"isReviewMode", false}};
        // The empty book is sent as an empty "bookId" and must come back as an empty string, not
        // as no book.
        QTest::addRow("word-book tab, four-choice review, a record without a book")
            << tab(M::traditional, "", true) << "/traditionalLearning"
            << QVariantMap{{"bookId", ""}, {"isReviewMode", true}};
        // Both flashcard modes share one route, so "isSentenceMode" is sent for either of them to
        // tell them apart.
        QTest::addRow("word-book tab, word flashcards")
            << tab(M::wordFlashcard, "b2", true) << "/flashcardLearning"
            << QVariantMap{{"bookId", "b2"}, {"isReviewMode", true}, {"isSentenceMode", false}};
        QTest::addRow("word-book tab, sentence flashcards")
            << tab(M::sentenceFlashcard, "b2", false) << "/flashcardLearning"
            << QVariantMap{{"bookId", "b2"}, {"isReviewMode", false}, {"isSentenceMode", true}};
        QTest::addRow("word-book tab, progressive")
            << tab(M::progressive, "42", true) << "/progressive-learning/42" << QVariantMap{{"isReviewMode", true}};
        QTest::addRow("study plan, progressive new words")
            << plan(M::progressive, "42", DataSourceType::newWords) << "/progressive-learning/42"
            << QVariantMap{{"isReviewMode", false}};
        QTest::addRow("study plan, four-choice review")
            << plan(M::traditional, "b1", DataSourceType::review) << "/traditionalLearning"
            << QVariantMap{{"bookId", "b1"}, {"isReviewMode", true}};
        QTest::addRow("study plan, sentence flashcards review")
            << plan(M::sentenceFlashcard, "b3", DataSourceType::review) << "/flashcardLearning"
            << QVariantMap{{"bookId", "b3"}, {"isReviewMode", true}, {"isSentenceMode", true}};
        // The extra argument sits in the same map as the standard ones, and reading back must sort
        // it into the launch's last field again.
        QTest::addRow("a mode's own argument rides along")
            << LearningLaunch{M::traditional, "b1", false, {{"from", "plan"}}} << "/traditionalLearning"
            << QVariantMap{{"bookId", "b1"}, {"isReviewMode", false}, {"from", "plan"}};
    }
    void launchRoundTrip()
    {
        QFETCH(LearningLaunch, launch);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QCOMPARE(launch.routeName(), route);
        QCOMPARE(launch.arguments(), arguments);
        const RouteTable routes = learningKitRoutes();
        const RouteMatch match = routes.match(route);
        // Stops here on an unknown route, before the entry is used.
        QVERIFY(!match.unknown);
        const RouteInstance opened(route, match.entry->name, match.parameters, launch.arguments());
        QCOMPARE(LearningLaunch::fromRoute(launch.mode, opened), launch);
    }

    // What a binding reads when the opener gave less: no book, no flags,
    // the arguments no map at all.
    void launchFromSparseRoutes_data()
    {
        // The mode the binding passes in, which may differ from the mode of the launch it gets.
        QTest::addColumn<LearningMode>("mode");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<LearningLaunch>("launch");
        using M = LearningMode;
        QTest::addRow("four-choice, nothing") << M::traditional << "/traditionalLearning" << QVariant()
                                              << LearningLaunch{M::traditional, std::nullopt, false, {}};
        // A present key with a null value reads as no book, unlike the empty string in the round
        // trip.
        QTest::addRow("four-choice, null book") << M::traditional << "/traditionalLearning"
                                                << QVariant(QVariantMap{{"bookId", QVariant::fromValue(nullptr)}})
                                                << LearningLaunch{M::traditional, std::nullopt, false, {}};
        // The flag decides, not the mode passed in: a sentence binding without "isSentenceMode"
        // gets a word launch.
        QTest::addRow("flashcards, the word kind when the flag is absent")
            << M::sentenceFlashcard << "/flashcardLearning" << QVariant(QVariantMap{{"bookId", "b7"}})
            << LearningLaunch{M::wordFlashcard, "b7", false, {}};
        // The path ends where the id would stand, which gives no book rather than an empty one.
        QTest::addRow("progressive, no id") << M::progressive << "/progressive-learning/" << QVariant()
                                            << LearningLaunch{M::progressive, std::nullopt, false, {}};
    }
    void launchFromSparseRoutes()
    {
        QFETCH(LearningMode, mode);
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        QFETCH(LearningLaunch, launch);
        const RouteTable routes = learningKitRoutes();
        const RouteMatch match = routes.match(route);
        const RouteInstance opened(route, match.entry->name, match.parameters, arguments);
        QCOMPARE(LearningLaunch::fromRoute(mode, opened), launch);
    }
};
QY_REGISTER_TEST(TestLearningKit);

#include "tst_learning_kit.moc"
