/*
 * Checks that opening a route puts its controllers in the registry, that routes using the same
 * controller share one instance, and that leaving the last such route removes it. Each test runs
 * on a fresh fixture, drives the Navigation singleton by opening, replacing or going back, waits
 * for the fixture to settle, and then looks at the Registry singleton. A counting controller shows
 * the bare lifecycle first; the app's own routes and home tabs follow. Identity is judged by
 * comparing pointers, and destruction by guarded pointers that turn null.
 */
#include "app/app_pages.h"
#include "base/sp_service.h"
#include "domain/favorites/favorite_word_service.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/binding.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/feeds/feeds_controller.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/home/home_controller.h"
#include "modules/mine/mine_controller.h"
#include "modules/progressive_learning/progressive_learning_controller.h"
#include "modules/reading/reading_controller.h"
#include "modules/traditional_learning/traditional_learning_controller.h"
#include "modules/traditional_learning/traditional_learning_session.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QTest>

namespace {
// Counted over all Probe instances, so a second Probe made by mistake shows up as an extra init or
// close.
int inits = 0;
int closes = 0;

class Probe : public Controller
{
    Q_OBJECT

protected:
    void onInit() override { ++inits; }
    void onClose() override { ++closes; }
};

// Registers Probe without building it: isRegistered() is true at once, while inits stays 0 until a
// find() asks for the instance.
BindingPtr probeBinding()
{
    return makeBinding({bind::lazy<Probe>()});
}

// The controllers the home's tabs register for good, in tab order.
QList<QObject *> homeTabControllers()
{
    // find() gives null for a type with no registration but builds one that is registered lazily,
    // so calling this can itself make controllers. A caller that needs all five must check for
    // null.
    Registry &r = Registry::instance();
    return {r.find<FeedsController>(), r.find<ReadingController>(), r.find<VocabularyController>(),
            r.find<DictionaryController>(), r.find<MineController>()};
}

// Asks whether an instance exists without creating one. A find() here would build a lazy
// controller and so spoil the very thing being checked.
bool made(const QString &key)
{
    return Registry::instance().madeKeys().contains(key);
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of those
// with a _data slot, so no test relies on routes opened by an earlier one.
class TestRouteBindings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NavigationFixture> m_fixture;
    Registry &registry() { return Registry::instance(); }
    Navigation &nav() { return Navigation::instance(); }

    // Swaps the app's table for one with the probe route and the app's unknown route. Call it
    // before opening "/probe", which is looked up in this table.
    void useProbeRoute()
    {
        RouteEntry probe{.name = QStringLiteral("/probe"),
                         .page = QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml")),
                         .bindings = {probeBinding()}};
        nav().setRoutes(RouteTable({probe}, AppPages::unknownRoute()));
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        // The counters outlive a test, so they go back to zero before the fixture is built.
        inits = closes = 0;
        m_fixture = std::make_unique<NavigationFixture>();
    }
    // Destroys the old fixture before the next init(). Without this, the assignment there would
    // build the new fixture while the old one was still alive.
    void cleanup() { m_fixture.reset(); }

    void aRouteTakesItsRegistrationsAlong()
    {
        useProbeRoute();
        // Puts a page without the probe binding at the bottom, so that both probe routes can be
        // left with back().
        m_fixture->replaceAll(QStringLiteral("/404"));
        m_fixture->open(QStringLiteral("/probe"));
        QVERIFY(m_fixture->settle());
        QVERIFY(registry().isRegistered<Probe>());
        QCOMPARE(inits, 0); // lazy: made at the first lookup
        QVERIFY(registry().find<Probe>());
        QCOMPARE(inits, 1);

        // A second route that registers the same type shares it.
        m_fixture->open(QStringLiteral("/probe"));
        QVERIFY(m_fixture->settle());
        // The stack is /404, /probe, /probe. This back() closes the upper one, and the lower still
        // uses Probe, so closes stays 0; the next back() removes the last user and closes becomes
        // 1.
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QVERIFY(registry().find<Probe>());
        QCOMPARE(closes, 0);
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QVERIFY(!registry().isRegistered<Probe>());
        QCOMPARE(closes, 1);
    }

    void aReplacedRouteLeavesWhatTheNewOneUses()
    {
        useProbeRoute();
        QVERIFY(m_fixture->startAt(QStringLiteral("/probe")));
        // A QPointer turns null when its object is destroyed, so the later check proves deletion
        // and not just a missing registration.
        QPointer<QObject> probe = registry().find<Probe>();
        // The new route must take up the registration before the old one lets go of it. Otherwise
        // Probe would be closed and rebuilt, ending with inits at 2 instead of 1.
        m_fixture->open(QStringLiteral("/probe"), {}, Navigation::Operation::Replace);
        QVERIFY(m_fixture->settle());
        QCOMPARE(registry().find<Probe>(), probe.data());
        QCOMPARE(closes, 0);
        QVERIFY(m_fixture->startAt(QStringLiteral("/404")));
        QVERIFY(!probe);
        QCOMPARE(inits, 1);
        QCOMPARE(closes, 1);
    }

    void accountRoutesShareOneBinding()
    {
        m_fixture->replaceAll(QStringLiteral("/home"));
        // The target inside the query is percent-encoded: %2F stands for a slash, so "then"
        // carries /vocabulary/store without disturbing the route's own path.
        m_fixture->open(QStringLiteral("/login?then=%2Fvocabulary%2Fstore"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(m_fixture->page()->objectName(), u"loginPage"_qs);
        const QList<QObject *> auth{registry().find<LoginController>(), registry().find<RegisterController>(),
                                    registry().find<ForgotPasswordController>()};
        // Two lists of nulls would compare equal below, so the three must exist before they serve
        // as the reference.
        QVERIFY(!auth.contains(nullptr));

        for (const char *next : {"/register", "/retrievePw"}) {
            // Each route goes on top of the last, giving /home, /login, /register, /retrievePw,
            // and the same three instances must be found at every step.
            m_fixture->open(QString::fromLatin1(next));
            QVERIFY(m_fixture->settle());
            const QList<QObject *> now{registry().find<LoginController>(), registry().find<RegisterController>(),
                                       registry().find<ForgotPasswordController>()};
            QCOMPARE(now, auth);
        }
        // The sign-in page swaps itself for registration: what the new page uses stays.
        QVERIFY(nav().back());
        QVERIFY(nav().back());
        // Two backs have left /home, /login. Replacing gives /home, /register, so a single back()
        // then reaches home and ends the last use of the shared binding.
        m_fixture->open(QStringLiteral("/register"), {}, Navigation::Operation::Replace);
        QVERIFY(m_fixture->settle());
        // Index 1 is the RegisterController, by the order in which the list was filled.
        QCOMPARE(registry().find<RegisterController>(), auth.at(1));
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QVERIFY(!registry().isRegistered<LoginController>());
        QVERIFY(!registry().isRegistered<RegisterController>());
        QVERIFY(!registry().isRegistered<ForgotPasswordController>());
    }

    // A route never opened has made nothing of its own; opening makes what
    // its page uses, once; leaving releases it.
    void aRouteMakesItsControllersWhenOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");
        // Qt Test turns a plain string literal streamed into a row into a QString, which matches
        // the type of the "name" column.
        QTest::addRow("grammar") << "/grammar" << QStringList{Registry::keyOf<GrammarController>()};
        QTest::addRow("sign-in") << "/login"
                                 << QStringList{Registry::keyOf<LoginController>(), Registry::keyOf<RegisterController>(),
                                                Registry::keyOf<ForgotPasswordController>()};
        QTest::addRow("flashcards") << "/flashcardLearning" << QStringList{Registry::keyOf<FlashcardController>()};
        QTest::addRow("four-choice") << "/traditionalLearning"
                                     << QStringList{Registry::keyOf<TraditionalLearningController>()};
        QTest::addRow("progressive") << "/progressive-learning/42"
                                     << QStringList{Registry::keyOf<ProgressiveLearningController>()};
    }
    void aRouteMakesItsControllersWhenOpened()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(m_fixture->settle());
        for (const QString &key : keys)
            QVERIFY2(!made(key), qPrintable(key + u" made before its route opened"));

        m_fixture->open(name);
        QVERIFY(m_fixture->settle());
        QList<QPointer<QObject>> opened;
        for (const QString &key : keys) {
            // Checked before lookup(), so that it is the opened page, and not this test, that has
            // made the controller.
            QVERIFY2(made(key), qPrintable(key));
            opened.append(registry().lookup(key));
        }
        // The page's lookups and ours share one instance for as long as the route is open.
        QTest::qWait(20);
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY(opened.at(i));
            QCOMPARE(registry().lookup(keys.at(i)), opened.at(i).data());
        }

        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        for (int i = 0; i < keys.size(); ++i) {
            // Destruction may come a little after navigation has settled, so this polls instead of
            // checking once.
            QTRY_VERIFY2(!opened.at(i), qPrintable(keys.at(i) + u" outlived its route"));
            QVERIFY(!made(keys.at(i)));
        }
    }

    // The shell makes a tab's controllers when the tab is first shown, the
    // shown one with the shell, and keeps them.
    void aHomeTabMakesItsControllersWhenFirstShown()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(m_fixture->settle());
        auto *home = registry().find<HomeController>();
        QVERIFY(home);
        QCOMPARE(home->currentIndex(), 0);
        // The helper calls find() for all five types. As that would build a lazy registration, the
        // checks below also show that hidden tabs have not even registered theirs.
        QList<QObject *> tabs = homeTabControllers().mid(0, 1);
        QVERIFY(tabs.constFirst());
        const QStringList hidden{Registry::keyOf<ReadingController>(), Registry::keyOf<VocabularyController>(),
                                 Registry::keyOf<DictionaryController>(), Registry::keyOf<MineController>()};
        for (const QString &key : hidden)
            QVERIFY2(!made(key), qPrintable(key + u" made before its tab was shown"));
        QVERIFY(!made(Registry::keyOf<FavoriteWordService>()));

        for (int index = 1; index < 5; ++index) {
            home->changeTabIndex(index);
            QVERIFY(m_fixture->settle());
            // Tab 1 belongs to hidden.at(0), hence index - 1. After tab 2 is shown, hidden.mid(2)
            // leaves the dictionary and mine controllers, which must still be unmade.
            QTRY_VERIFY(made(hidden.at(index - 1)));
            // The tabs not shown yet still have nothing.
            for (const QString &key : hidden.mid(index))
                QVERIFY2(!made(key), qPrintable(key));
            // Appended in tab order, so the list can be compared whole with homeTabControllers()
            // later.
            tabs.append(registry().lookup(hidden.at(index - 1)));
        }
        QVERIFY(made(Registry::keyOf<FavoriteWordService>()));
        // Shown again, a tab keeps what it made.
        for (int index : {3, 0, 2}) {
            // Jumps about, back to the first tab included, as a tab that rebuilt its controller on
            // return would change a pointer in the list.
            home->changeTabIndex(index);
            QVERIFY(m_fixture->settle());
            QCOMPARE(homeTabControllers(), tabs);
        }
    }

    void homeTabControllersSurviveEveryRouteChange()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QPointer<HomeController> home = registry().find<HomeController>();
        QVERIFY(home);
        // Visits every tab, since an unvisited one would have no controller to follow; ending on 0
        // returns to the first tab.
        for (int index : {1, 2, 3, 4, 0}) {
            home->changeTabIndex(index);
            QVERIFY(m_fixture->settle());
        }
        const QList<QObject *> tabs = homeTabControllers();
        QVERIFY(!tabs.contains(nullptr));

        for (const char *name : {"/grammar", "/settings"})
            m_fixture->open(QString::fromLatin1(name));
        QVERIFY(m_fixture->startAt(QStringLiteral("/login")));
        // The HomeController belongs to its route and goes with it, while the tab controllers it
        // led to stay. Coming home again makes a new shell that must find those same five.
        QVERIFY(!home);
        QCOMPARE(homeTabControllers(), tabs);

        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(registry().find<HomeController>());
        QCOMPARE(homeTabControllers(), tabs);
    }

    void dictionaryRouteReusesTheTabController()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        // Index 3 is the dictionary tab, counting from feeds at 0.
        registry().find<HomeController>()->changeTabIndex(3);
        QVERIFY(m_fixture->settle());
        QVERIFY(made(Registry::keyOf<DictionaryController>()));
        QObject *dictionary = registry().find<DictionaryController>();
        QPointer<QObject> service = registry().find<FavoriteWordService>();
        m_fixture->open(QStringLiteral("/dictionary"), QVariantMap{{QStringLiteral("searchWord"), u"мама"_qs}});
        QVERIFY(m_fixture->settle());
        QCOMPARE(registry().find<DictionaryController>(), dictionary);
        QCOMPARE(registry().find<FavoriteWordService>(), service.data());
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QVERIFY(service); // the home shell still holds it
        QCOMPARE(registry().find<DictionaryController>(), dictionary);
    }

    void bindingsReadTheRoute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("sentence");

        // An invalid QVariant stands for opening with no arguments; the expected book id is then
        // empty and both modes are off.
        QTest::addRow("flashcards, no arguments") << "/flashcardLearning" << QVariant() << "" << false << false;
        QTest::addRow("flashcards")
            << "/flashcardLearning"
            << QVariant(QVariantMap{{"bookId", "b7"}, {"isReviewMode", true}, {"isSentenceMode", true}}) << "b7"
            << true << true;
        // The id comes from the path and the review flag from the arguments, so this row covers
        // both sources at once. The sentence column is compared for flashcards only.
        QTest::addRow("progressive") << "/progressive-learning/42" << QVariant(QVariantMap{{"isReviewMode", true}})
                                     << "42" << true << false;
        QTest::addRow("progressive, no id") << "/progressive-learning/" << QVariant() << "" << false << false;
        QTest::addRow("four-choice, no book") << "/traditionalLearning" << QVariant() << "" << false << false;
        QTest::addRow("four-choice")
            << "/traditionalLearning" << QVariant(QVariantMap{{"bookId", "b1"}, {"isReviewMode", true}}) << "b1"
            << true << false;
    }

    void bindingsReadTheRoute()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, arguments);
        QFETCH(QString, bookId);
        QFETCH(bool, review);
        QFETCH(bool, sentence);
        // Stored before the route opens, so the controller can pick the value up when it is made;
        // the four-choice branch expects 35 back.
        m_fixture->store()->setInt(QStringLiteral("daily_learning_goal"), 35);
        m_fixture->replaceAll(QStringLiteral("/home"));
        m_fixture->open(name, arguments);
        QVERIFY(m_fixture->settle());
        // The controller that exists tells which kind of route was opened, as find() gives null
        // for the unregistered ones. This relies on starting from /home, with no other learning
        // route beneath.
        if (auto *flashcards = registry().find<FlashcardController>()) {
            QCOMPARE(flashcards->bookId(), bookId);
            QCOMPARE(flashcards->isReviewMode(), review);
            QCOMPARE(flashcards->isSentenceMode(), sentence);
        } else if (auto *progressive = registry().find<ProgressiveLearningController>()) {
            QCOMPARE(progressive->vocabularyBookId(), bookId);
            QCOMPARE(progressive->isReviewMode(), review);
        } else {
            auto *traditional = registry().find<TraditionalLearningController>();
            QVERIFY(traditional);
            // A missing book must be an empty optional, not one holding an empty string. For "b1"
            // both sides are true; for "" both are false.
            QCOMPARE(traditional->session().bookId().has_value(), !bookId.isEmpty());
            QCOMPARE(traditional->session().bookId().value_or(QString()), bookId);
            QCOMPARE(traditional->isReviewMode(), review);
            QCOMPARE(traditional->dailyGoal(), 35);
        }
    }

    void appWideRegistrationsStayWhenARouteCloses()
    {
        // Registered before the route opens and outside any route, so closing /study-settings must
        // leave this very instance in place.
        auto *studySettings = registry().put<StudySettingsController>(new StudySettingsController);
        m_fixture->replaceAll(QStringLiteral("/home"));
        m_fixture->open(QStringLiteral("/study-settings"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(registry().find<StudySettingsController>(), studySettings);
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(registry().find<StudySettingsController>(), studySettings);
    }

    void grammarRoutesShareTheirController()
    {
        m_fixture->replaceAll(QStringLiteral("/home"));
        m_fixture->open(QStringLiteral("/grammar"));
        QVERIFY(m_fixture->settle());
        QPointer<QObject> grammar = registry().find<GrammarController>();
        m_fixture->open(QStringLiteral("/grammarTest/7"));
        QVERIFY(m_fixture->settle());
        // The "7" of the path has to arrive twice: as the route's "id" parameter and as the page's
        // topicId property.
        QCOMPARE(nav().current()->parameter(QStringLiteral("id")), u"7"_qs);
        QCOMPARE(m_fixture->page()->property("topicId").toString(), u"7"_qs);
        QCOMPARE(registry().find<GrammarController>(), grammar.data());
        // One back leaves the test page and the next the grammar page; only after both is the
        // shared controller without a user and destroyed.
        QVERIFY(nav().back());
        QVERIFY(nav().back());
        QVERIFY(m_fixture->settle());
        QVERIFY(!grammar);
    }
};

// The moc file is included below because Q_OBJECT classes are declared in this .cpp, and Probe,
// being in an unnamed namespace, cannot be reached from another translation unit.
QY_REGISTER_TEST(TestRouteBindings);
#include "tst_route_bindings.moc"
