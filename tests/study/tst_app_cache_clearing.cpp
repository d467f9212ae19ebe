/*
 * Tests the clearing of the app's caches from three sides. Scripted steps show how the runner
 * counts, logs and carries on; the program's own steps are then run over real caches, files and
 * store keys planted beforehand; and the sheet that asks for confirmation is driven by mouse and
 * keyboard. The steps come from the installed StudySettingsServices, and some of them reach their
 * cache through hooks installed in FeatureCaches. Both are global, so a test installs what it
 * needs before the run and cleanup takes it out again.
 */
#include "study_settings_fixture.h"

#include "app/app_features.h"
#include "base/file_utils.h"
#include "domain/announcements/announcement_service.h"
#include "domain/favorites/favorite_word_service.h"
#include "domain/statistics/statistics_session.h"
#include "fake_app_server.h"
#include "framework/feature_caches.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "modules/settings/study_settings_links.h"
#include "modules/settings/study_settings_page_utils.h"
#include "navigation_fixture.h"
#include "speech/tts_preload_manager.h"
#include "widgets/network_image_cache.h"
#include "widgets/optimized_image_cache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {
using Clearing = StudySettingsController::CacheClearing;

// Steps scripted by text: "ok", "ok:<line>", "skip" or "fail:<error>".
class ScriptedCacheSteps : public StudySettingsServices
{
public:
    // The number of entries is the number of steps. The callers pass thirteen, to match the total
    // in the expected toast.
    explicit ScriptedCacheSteps(QStringList script) : m_script(std::move(script)) {}

    std::optional<Reminder> reminder() const override { return std::nullopt; }
    QCoro::Task<> setReminderEnabled(bool) override { co_return; }
    QCoro::Task<> setReminderTime(int, int) override { co_return; }
    QCoro::Task<> sendTestReminder() override { co_return; }
    std::optional<bool> badgeEnabled() const override { return std::nullopt; }
    QCoro::Task<> setBadgeEnabled(bool) override { co_return; }
    // Each entry is split at its first colon and numbered from 1. The seventh entry "fail:坏了"
    // becomes a step with the failure prefix "步骤7失败: " and the error "坏了", which the run logs as
    // "步骤7失败: 坏了".
    QList<AppCacheStep> cacheSteps() const override
    {
        QList<AppCacheStep> steps;
        for (int index = 0; index < m_script.size(); ++index) {
            const QString kind = m_script[index].section(u':', 0, 0);
            const QString text = m_script[index].section(u':', 1);
            const QString number = QString::number(index + 1);
            // The lambda captures the shared lists and not `this`, so a step can still record
            // itself if the services object has gone by the time it runs.
            std::shared_ptr<QStringList> ran = this->ran;
            std::shared_ptr<QList<int>> popups = this->popups;
            // Only an "ok" entry has a success line. Plain "ok" leaves it empty, and the run then
            // logs nothing for that step.
            steps.append({kind == u"ok" ? text : QString(), u"步骤" + number + u"失败: ",
                [ran, popups, kind, text, number]() -> QCoro::Task<std::optional<Status>> {
                    // Both records are made before the first suspension, so they show the order in
                    // which the steps began and the popups open at that moment.
                    ran->append(number);
                    popups->append(Navigation::instance().popupCount());
                    co_await Timers::sleep(1); // each one awaited before the next
                    // An empty optional means that there was nothing to do, which is neither a
                    // success nor a failure.
                    if (kind == u"skip")
                        co_return std::nullopt;
                    co_return kind == u"fail" ? Status::failure(text) : Status::success();
                }});
        }
        return steps;
    }

    // The steps that ran, and how many popups were open as each began.
    std::shared_ptr<QStringList> ran = std::make_shared<QStringList>();
    // Public and shared, so a test can read them after the run through the pointer it kept.
    std::shared_ptr<QList<int>> popups = std::make_shared<QList<int>>();

private:
    QStringList m_script;
};
} // namespace

// The app cache clearing: thirteen steps, each on its own, over the caches of
// the whole program, and the sheet that asks first.
class TestAppCacheClearing : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudySettingsFixture> m_fixture;

    SpService *store() { return m_fixture->speech.store; }
    QStringList toasts() const { return m_fixture->speech.toasts(); }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        // Named after the test function, which gives each function its own store and directory.
        // The rows of one function share the name and rely on cleanup() having destroyed the
        // previous fixture.
        m_fixture = std::make_unique<StudySettingsFixture>(QString::fromLatin1(QTest::currentTestFunction()));
    }
    void cleanup()
    {
        // The hooks go first: those of programSteps() refer to local variables of a test function
        // that has already returned.
        FeatureCaches::install({});
        m_fixture.reset();
    }

    // Every step runs, in order, whatever the others did; skipped ones are
    // neither counted nor logged, and the total stays thirteen.
    void stepsRunOnTheirOwn_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("all succeed") << QStringList(13, u"ok"_qs) << 13 << QStringList();
        QTest::addRow("the first fails") << QStringList{u"fail:没有语音服务"_qs} + QStringList(12, u"ok:清理了"_qs) << 12
                                         << QStringList{u"步骤1失败: 没有语音服务"_qs} + QStringList(12, u"清理了"_qs);
        // The script is 3 + 1 + 3 + 1 + 5 = 13 entries. The two skips leave 11 successes, and only
        // the last five have a line to log.
        QTest::addRow("two skipped") << QStringList(3, u"ok"_qs) + QStringList{u"skip"_qs} + QStringList(3, u"ok"_qs)
                                            + QStringList{u"skip"_qs} + QStringList(5, u"ok:第九"_qs)
                                     << 11 << QStringList(5, u"第九"_qs);
        // The script is 6 + 1 + 5 + 1 = 13 entries, so the failures fall on steps 7 and 13. Their
        // numbers in the lines show that nothing was renumbered or stopped by the first failure.
        QTest::addRow("middle and last fail") << QStringList(6, u"ok"_qs) + QStringList{u"fail:坏了"_qs}
                                                     + QStringList(5, u"ok"_qs) + QStringList{u"fail:也坏了"_qs}
                                              << 11 << QStringList{u"步骤7失败: 坏了"_qs, u"步骤13失败: 也坏了"_qs};
    }
    void stepsRunOnTheirOwn()
    {
        QFETCH(QStringList, script);
        QFETCH(int, succeeded);
        QFETCH(QStringList, lines);
        auto steps = std::make_shared<ScriptedCacheSteps>(script);
        StudySettingsServices::install(steps);
        const Clearing run = QCoro::waitFor(StudySettingsController::clearAppCache());
        // Skipped and failed steps are in this list too, because a step records itself before it
        // decides its outcome.
        QCOMPARE(steps->ran->size(), 13);
        QCOMPARE(steps->ran->constLast(), u"13"_qs);
        QCOMPARE(run.succeeded, succeeded);
        QCOMPARE(run.lines, lines);
        QCOMPARE(toasts(), QStringList{u"缓存清理完成 (" + QString::number(succeeded) + u"/13)"});
    }

    void withoutStepsNothingRuns()
    {
        // No services are installed here, so there are no steps to ask for. The run still returns
        // normally, with a count of zero and a toast that reports failure.
        const Clearing run = QCoro::waitFor(StudySettingsController::clearAppCache());
        QCOMPARE(run.succeeded, 0);
        QVERIFY(toasts().constFirst().startsWith(u"缓存清理失败: "));
    }

    // The features' descriptors bring the hooks of the caches they keep.
    void featuresBringTheirCaches()
    {
        AppFeatures::installCacheHooks();
        // Fills the cache first; otherwise the check that it is empty after clearing would prove
        // nothing.
        QuestDataManager::instance().getAllLevels();
        // The optional tells a missing cache from a cleared one: a hook that did its work gives a
        // Status, and no value means that there was nothing to clear.
        const std::optional<Status> quest = FeatureCaches::clear(u"questLevels"_qs);
        QVERIFY(quest && quest->ok());
        QVERIFY(!QuestDataManager::instance().hasCachedLevels());
        // The word-book tab's controller is not there: nothing to clear.
        QVERIFY(!FeatureCaches::clear(u"wordBooks"_qs));
    }

    // The program's steps over the real caches: what they clear, what they
    // leave, and how a missing service counts.
    void programSteps_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("wordBooks");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<int>("succeeded");
        QTest::addRow("everything there") << true << true << true << 13;
        // Two absent features are two skipped steps, so 13 - 2 = 11 and no failure is logged.
        QTest::addRow("no word books, no favourites") << true << false << false << 11;
        // A missing speech service counts as a failure: 13 - 1 = 12, with an error line at the
        // head of the log.
        QTest::addRow("no speech service") << false << true << true << 12;
    }
    void programSteps()
    {
        QFETCH(bool, speech);
        QFETCH(bool, wordBooks);
        QFETCH(bool, favorites);
        QFETCH(int, succeeded);
        FakeAppServer app;
        app.serveSharedClient();
        // An empty page is enough, since the test only counts how often the announcements are
        // asked for.
        app.server.setReply(u"/api/announcements/page"_qs,
            FakeHttpServer::Reply::json(R"({"records":[],"total":0})"));
        Registry &registry = Registry::instance();
        // The fixture's speech stack has already registered the service, so this row has to take
        // it out.
        if (!speech)
            registry.remove<HybridTtsService>();
        registry.put<TtsPreloadManager>(new TtsPreloadManager);
        if (favorites)
            registry.put<FavoriteWordService>(new FavoriteWordService(app.http.get(), m_fixture->users.get()));
        registry.put<AnnouncementService>(new AnnouncementService(app.http.get()));
        int wordBookClears = 0;
        // These hooks replace whatever was installed. The word-book hook stands for the tab's
        // controller: it counts its calls, or returns no value when the row says that the
        // controller is absent.
        FeatureCaches::install({
            {u"wordBooks"_qs,
                [&]() -> std::optional<Status> {
                    if (!wordBooks)
                        return std::nullopt;
                    ++wordBookClears;
                    return Status::success();
                }},
            {u"questLevels"_qs, []() -> std::optional<Status> {
                 QuestDataManager::instance().clearCache();
                 return Status::success();
             }},
        });
        StudySettingsLinks::install();

        // What the run must clear.
        const QString clip = TtsCacheManager::directory() + u"/cached.mp3";
        QVERIFY(QDir().mkpath(TtsCacheManager::directory()));
        // The temporary QFile creates an empty file and closes it at the end of the statement, so
        // no open handle is left when the clearing deletes it.
        QVERIFY(QFile(clip).open(QIODevice::WriteOnly));
        OptimizedImageCache::instance()->insert(u"picture"_qs, QImage(2, 2, QImage::Format_RGB32));
        QVERIFY(QDir().mkpath(NetworkImageCache::instance().directory()));
        const QString leftover = FileUtils::getAppDirectory() + u"/compressImgDir/avatar.png";
        QVERIFY(QDir().mkpath(QFileInfo(leftover).path()));
        QVERIFY(QFile(leftover).open(QIODevice::WriteOnly));
        // Loads the levels so that the cache is filled before the run.
        QuestDataManager::instance().getAllLevels();
        // The leaderboard key ends in the user id, so it is built from the same session class and
        // not written out.
        const QString leaderboard = u"leaderboard_cache_" + StatisticsSession().userId();
        store()->setString(leaderboard, u"{}"_qs);
        store()->setString(u"stress_cache_молоко"_qs, u"{}"_qs);
        // What it must leave: the session, the records, the settings.
        store()->setString(u"userInfo"_qs, u"{\"userId\":\"u-3\"}"_qs);
        store()->setString(u"unsentLearningRecords"_qs, u"[]"_qs);
        // Changes a setting through its controller, so that a clearing which went too far would
        // show when the setting is read back at the end.
        m_fixture->settings->toggleRootAnalysis();
        m_fixture->speech.settings->setRate(0.5);
        // An empty prefix matches every key. Taking out the two cache entries leaves the keys that
        // must survive, including those which the fixture wrote itself.
        QStringList kept = store()->keysWithPrefix(QString());
        kept.removeAll(leaderboard);
        kept.removeAll(u"stress_cache_молоко"_qs);
        // The setup may already have raised toasts, so only those after this point are compared.
        const int toastsBefore = int(toasts().size());

        const Clearing run = QCoro::waitFor(StudySettingsController::clearAppCache());
        QCOMPARE(run.succeeded, succeeded);
        QCOMPARE(toasts().mid(toastsBefore), QStringList{u"缓存清理完成 (" + QString::number(succeeded) + u"/13)"});
        // The lines stand in the order of the steps. With everything present eight steps log a
        // line and the other five succeed silently. An absent favourites service removes its own
        // line, while absent word books change only the count.
        QStringList lines{u"图片缓存已清理"_qs, u"网络图片缓存已清理"_qs, u"收藏缓存已清理"_qs, u"排行榜缓存已清理"_qs,
            u"重音查询缓存已清理"_qs, u"闯关学习缓存已清理"_qs, u"公告缓存已刷新"_qs, u"外部缓存目录已清理"_qs};
        if (!favorites)
            lines.removeAll(u"收藏缓存已清理"_qs);
        if (!speech)
            lines.prepend(u"清理HybridTTS缓存失败: 语音服务未注册"_qs);
        QCOMPARE(run.lines, lines);
        // The count shows that the hook was called once, and not merely that the step was counted
        // as a success.
        QCOMPARE(wordBookClears, wordBooks ? 1 : 0);

        QVERIFY(!QFile::exists(clip));
        QVERIFY(OptimizedImageCache::instance()->isEmpty());
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(!QuestDataManager::instance().hasCachedLevels());
        // The announcement cache is refreshed and not just emptied, which costs exactly one
        // request.
        QCOMPARE(app.server.requestsTo(u"/api/announcements/page"_qs).size(), 1);
        // Only the stress lookups and the leaderboard go (the unread check adds its own).
        const QStringList after = store()->keysWithPrefix(QString());
        // Each kept key is looked up by itself because the run may add keys, so comparing the two
        // lists whole would fail.
        for (const QString &key : kept)
            QVERIFY2(after.contains(key), qPrintable(key));
        QVERIFY(!store()->contains(leaderboard));
        QVERIFY(!store()->contains(u"stress_cache_молоко"_qs));
        // The loop above proves only that the keys exist; these checks read the values back.
        QCOMPARE(store()->getString(u"userInfo"_qs), u"{\"userId\":\"u-3\"}"_qs);
        QVERIFY(m_fixture->settings->isRootAnalysisEnabled());
        QCOMPARE(m_fixture->speech.settings->rate(), 0.5);
    }
};

QY_REGISTER_TEST(TestAppCacheClearing);

// The sheet that asks before the cache is cleared.
class TestClearCacheSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    // The test keeps its own reference, so it can still read which steps ran once the sheet has
    // closed.
    std::shared_ptr<ScriptedCacheSteps> m_steps;
    // One list for both kinds, since two separate lists could not show that the toast came before
    // the snack bar.
    QStringList m_notices; // toasts and snack bars, in the order they came

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        m_steps = std::make_shared<ScriptedCacheSteps>(QStringList(13, u"ok"_qs));
        StudySettingsServices::install(m_steps);
        m_notices.clear();
        connect(&NoticeCenter::instance(), &NoticeCenter::toastRequested, this,
            [this](const QVariantMap &toast) { m_notices.append(u"toast " + toast.value(u"message"_qs).toString()); });
        connect(&NoticeCenter::instance(), &NoticeCenter::snackbarRequested, this, [this](const QVariantMap &bar) {
            // A bar is flattened to title, message and duration, as in "snack 已清除缓存|缓存清理完成|2000".
            m_notices.append(u"snack " + bar.value(u"title"_qs).toString() + u'|' + bar.value(u"message"_qs).toString()
                + u'|' + QString::number(bar.value(u"durationMs"_qs).toInt()));
        });
    }
    void cleanup()
    {
        // The notice center outlives a test and `this` is the same object for all of them. Without
        // this, the next init() would connect a second time and each notice would be listed twice.
        disconnect(&NoticeCenter::instance(), nullptr, this, nullptr);
        StudySettingsServices::install(nullptr);
        m_fixture.reset();
    }

    // "取消" and every other way out clear nothing; "立即清除" closes the sheet
    // before the first step, and the count's toast comes before the snack bar.
    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("notices");
        QTest::addRow("cancel") << u"clearCacheCancel"_qs << QStringList();
        // An empty button name stands for the Escape key.
        QTest::addRow("escape") << QString() << QStringList();
        QTest::addRow("clear") << u"clearCacheConfirm"_qs
                               << QStringList{u"toast 缓存清理完成 (13/13)"_qs, u"snack 已清除缓存|缓存清理完成|2000"_qs};
    }
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, notices);
        bool done = false;
        // The task ends only after the sheet has been answered, so the test must not block on it.
        // The callback sets a flag, and the test goes on to press the button.
        QCoro::connect(StudySettingsPageUtils::showClearCacheBottomSheet(), this, [&done] { done = true; });
        QTRY_VERIFY(m_fixture->item(u"clearCacheSheet"_qs));
        // The focus starts on the cancel button, so pressing Enter straight away clears nothing.
        QVERIFY(m_fixture->item(u"clearCacheCancel"_qs)->hasActiveFocus());
        if (button.isEmpty())
            QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        else
            m_fixture->click(m_fixture->item(button));
        QTRY_VERIFY(done);
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(m_notices, notices);
        // The sheet had gone before the first step.
        QCOMPARE(*m_steps->popups, notices.isEmpty() ? QList<int>() : QList<int>(13, 0));
    }

    // Tab reaches both buttons and Enter acts.
    void keyboard()
    {
        bool done = false;
        QCoro::connect(StudySettingsPageUtils::showClearCacheBottomSheet(), this, [&done] { done = true; });
        QTRY_VERIFY(m_fixture->item(u"clearCacheSheet"_qs));
        // One Tab leads from the initially focused cancel button to the confirm button.
        QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
        QVERIFY(m_fixture->item(u"clearCacheConfirm"_qs)->hasActiveFocus());
        QTest::keyClick(m_fixture->window(), Qt::Key_Return);
        QTRY_VERIFY(done);
        // The keyboard way must run the complete set of steps, as a click does.
        QCOMPARE(m_steps->ran->size(), 13);
    }
};
QY_REGISTER_TEST(TestClearCacheSheet);
#include "tst_app_cache_clearing.moc"
