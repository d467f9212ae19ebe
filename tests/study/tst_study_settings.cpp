/*
 * Drives the study settings controller through its public calls and checks each result from
 * outside: the controller's values, the keys in the store, the toasts and the change signals. A
 * new fixture is built for each test row, so tests share no controller state and each one seeds
 * what it needs. Settings are read or written under a key made of an owner prefix and a fixed
 * name, the prefix being the device's uuid while signed out and the user id after signing in.
 * Seeding by hand means writing to the store first and then reloading, because the controller
 * keeps its own values in between. Reminder and badge calls are coroutines, run to their end with
 * a blocking wait before anything is compared.
 */
#include "study_settings_fixture.h"

#include "modules/settings/study_settings_links.h"
#include "shell/app_badge_service.h"
#include "shell/study_reminder_service.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using StudySetting = StudySettingsController::Setting;

// A reminder and a badge that answer at once and write down what they were told.
class FakeStudyNotifications : public StudySettingsServices
{
public:
    // Returns a copy of the current state, so a change made by the setters below shows on the next
    // read. The optional has to hold a value for this to count as a present service.
    std::optional<Reminder> reminder() const override { return state; }
    // The body never suspends, so the call is recorded and the state changed as soon as the task
    // runs. It writes through the optional, which must therefore hold a value.
    QCoro::Task<> setReminderEnabled(bool enabled) override
    {
        // The bool is turned into a number, so turning on is recorded as "enabled 1" and turning
        // off as "enabled 0".
        calls.append(u"enabled " + QString::number(enabled));
        state->enabled = enabled;
        co_return;
    }
    QCoro::Task<> setReminderTime(int hour, int minute) override
    {
        // Numbers are written without padding: 7 and 5 give "time 7:5", while the toast for the
        // same time reads 07:05.
        calls.append(u"time " + QString::number(hour) + u':' + QString::number(minute));
        state->hour = hour;
        state->minute = minute;
        co_return;
    }
    QCoro::Task<> sendTestReminder() override
    {
        calls.append(u"test"_qs);
        co_return;
    }
    std::optional<bool> badgeEnabled() const override { return badge; }
    QCoro::Task<> setBadgeEnabled(bool enabled) override
    {
        calls.append(u"badge " + QString::number(enabled));
        badge = enabled;
        co_return;
    }
    QList<AppCacheStep> cacheSteps() const override { return {}; }

    // Holds a value from the start, unlike an empty optional, so the setters can write through it.
    // The default has to be disabled, since the first switch is expected to record "enabled 1".
    std::optional<Reminder> state = Reminder{};
    // Starts on, so the first switch of the badge is expected to record "badge 0".
    std::optional<bool> badge = true;
    QStringList calls;
};
} // namespace

// The learner's study settings: stored per user under fixed keys that other
// features read straight from the store, the rules between the audio
// switches, the words per group, what signing in and out does, and the
// reminder and badge switches.
class TestStudySettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudySettingsFixture> m_fixture;

    // These shortcuts go through the fixture, so they are valid only between init() and cleanup(),
    // and a pointer taken from them must not be kept for another row.
    StudySettingsController *settings() { return m_fixture->settings; }
    SpService *store() { return m_fixture->speech.store; }
    QStringList toasts() const { return m_fixture->speech.toasts(); }

private Q_SLOTS:
    void init()
    {
        // Set before the fixture is built, so that a matching warning during its construction
        // fails the test too.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_fixture = std::make_unique<StudySettingsFixture>(QString::fromLatin1(QTest::currentTestFunction()));
    }
    // Destroys the old fixture before the next init(). Without this, the assignment there would
    // build the new fixture while the old one was still alive.
    void cleanup() { m_fixture.reset(); }

    // The store's form is what the readers rely on: key, kind and default;
    // a first start shows the defaults, and a signed-out device keeps them
    // under its uuid.
    void storedForm_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("fallback");
        // The expected key is spelled out in each row and not taken from the controller, so
        // renaming a stored key fails here. It also serves as the row's name. The setting travels
        // as an int and is cast back in the test.
        const auto row = [](StudySetting setting, const char *property, const char *key, QVariant fallback) {
            QTest::addRow("%s", key) << int(setting) << QByteArray(property) << QString::fromLatin1(key) << fallback;
        };
        row(StudySettingsController::CardTilt, "isCardTiltEnabled", "isCardTiltEnabled", false);
        row(StudySettingsController::SpellingStage, "isSpellingStageEnabled", "isSpellingStageEnabled", false);
        row(StudySettingsController::TraditionalQuestionAutoplayMuted, "isTraditionalQuestionAutoplayMuted",
            "traditionalMuteQuestionAutoplay", false);
        row(StudySettingsController::FlashcardFrontAutoplayMuted, "isFlashcardFrontAutoplayMuted",
            "flashcardFrontMuteAutoplay", false);
        row(StudySettingsController::SimultaneousAudio, "isSimultaneousAudioEnabled", "simultaneousAudioEnabled",
            false);
        row(StudySettingsController::FlashcardFrontShowChinese, "isFlashcardFrontShowChinese",
            "flashcardFrontShowChinese", false);
        row(StudySettingsController::ProgressiveSpellingSkipped, "isProgressiveSpellingSkipped",
            "progressiveSpellingSkipped", false);
        // One of three switches that start on, with pronunciation sharing and case relation. Their
        // first toggle turns them off, which toggles() has to allow for when it orders the toasts.
        row(StudySettingsController::MorphologyAnalysis, "isMorphologyAnalysisEnabled", "morphologyAnalysisEnabled",
            true);
        row(StudySettingsController::PronunciationSharing, "isPronunciationSharingEnabled",
            "pronunciationSharingEnabled", true);
        row(StudySettingsController::CaseRelation, "isCaseRelationEnabled", "caseRelationEnabled", true);
        row(StudySettingsController::ProgressivePreviewTranslationHidden, "isProgressivePreviewTranslationHidden",
            "progressivePreviewTranslationHidden", false);
        // The one row whose default is a number, so it takes the integer branch at the end of the
        // test.
        row(StudySettingsController::ProgressiveWordsPerGroup, "progressiveWordsPerGroup", "progressiveWordsPerGroup",
            5);
        row(StudySettingsController::ProgressiveSpellingKeyboard, "isProgressiveSpellingKeyboardEnabled",
            "progressiveSpellingKeyboardEnabled", false);
        row(StudySettingsController::ListeningSpellingModeMeaning, "isListeningSpellingModeMeaning",
            "listeningSpellingModeMeaning", false);
        row(StudySettingsController::RootAnalysis, "isRootAnalysisEnabled", "rootAnalysisEnabled", false);
    }
    void storedForm()
    {
        QFETCH(int, setting);
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(QVariant, fallback);
        QCOMPARE(StudySettingsController::stored(StudySetting(setting)).key(), key);
        // Reads by property name, as a binding would. A wrong name gives an invalid QVariant,
        // which does not match the default.
        QCOMPARE(settings()->property(property), fallback);

        // An accepted count that changes nothing still saves every setting.
        settings()->setProgressiveWordsPerGroup(5);
        // Nobody is signed in here, so the uuid is the prefix. The bare key must stay absent, or
        // every user of the device would share one value.
        const QString deviceKey = m_fixture->users->getUuid() + key;
        QVERIFY(store()->contains(deviceKey));
        QVERIFY(!store()->contains(key));
        // The fallback passed to the store is always the wrong answer, so a missing value cannot
        // pass as a correct one. For a default of true the read falls back to false and must still
        // give true; for the count, -1 stands against 5.
        if (fallback.typeId() == QMetaType::Bool)
            QCOMPARE(store()->getBool(deviceKey, !fallback.toBool()), fallback.toBool());
        else
            QCOMPARE(store()->getInt(deviceKey, -1), fallback.toInt());
    }

    // What is stored, a new controller shows; a reload follows the store.
    void readsTheStore()
    {
        // Written straight to the store, behind the running controller's back. That controller
        // keeps its defaults until the reload further down, while the second one reads these
        // values when it starts.
        store()->setBool(m_fixture->key("caseRelationEnabled"), false);
        store()->setInt(m_fixture->key("progressiveWordsPerGroup"), 7);
        StudySettingsController again(m_fixture->users.get());
        again.start();
        QVERIFY(!again.isCaseRelationEnabled());
        // Stored from elsewhere: shown as it is, though the mode takes 5.
        QCOMPARE(again.progressiveWordsPerGroup(), 7);

        // Two stored values differ from what this controller shows, yet one reload gives one
        // signal. The second reload finds nothing new and must stay silent, so the count remains
        // 1.
        QSignalSpy changed(settings(), &StudySettingsController::settingsChanged);
        settings()->reloadSettingsForNewUser();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings()->progressiveWordsPerGroup(), 7);
        settings()->reloadSettingsForNewUser();
        QCOMPARE(changed.count(), 1);
    }

    // Simultaneous audio and the question mute are never both on after a
    // change here, and turning any of them on turns the speech service's
    // autoplay on; turning one off changes nothing else.
    void audioRules_data()
    {
        // Four columns of state before the toggle, then the same four after it, in the same order.
        // In the first row, simultaneous audio goes from off to on, the question mute from on to
        // off, the flashcard mute stays off and autoplay goes from off to on.
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<bool>("simultaneousBefore");
        QTest::addColumn<bool>("muteBefore");
        QTest::addColumn<bool>("flashcardMuteBefore");
        QTest::addColumn<bool>("autoplayBefore");
        QTest::addColumn<bool>("simultaneous");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("flashcardMute");
        QTest::addColumn<bool>("autoplay");
        QTest::addRow("simultaneous on while muted") << u"toggleSimultaneousAudio"_qs << false << true << false << false
                                                     << true << false << false << true;
        QTest::addRow("simultaneous off") << u"toggleSimultaneousAudio"_qs << true << false << false << false
                                          << false << false << false << false;
        QTest::addRow("mute on while simultaneous") << u"toggleTraditionalQuestionAutoplayMuted"_qs << true << false
                                                    << false << false << false << true << false << true;
        QTest::addRow("mute off") << u"toggleTraditionalQuestionAutoplayMuted"_qs << false << true << false << false
                                  << false << false << false << false;
        // The flashcard mute turns autoplay on like the other two switches, but it takes no part
        // in the exclusion between simultaneous audio and the question mute.
        QTest::addRow("flashcard mute on, autoplay off") << u"toggleFlashcardFrontAutoplayMuted"_qs << false << false
                                                         << false << false << false << false << true << true;
        // The question mute is on before and must still be on afterwards, which shows that the two
        // mutes are independent. Autoplay stays off because only turning a switch on touches it.
        QTest::addRow("flashcard mute off") << u"toggleFlashcardFrontAutoplayMuted"_qs << false << true << true << false
                                            << false << true << false << false;
    }
    void audioRules()
    {
        QFETCH(QString, toggle);
        QFETCH(bool, simultaneousBefore);
        QFETCH(bool, muteBefore);
        QFETCH(bool, flashcardMuteBefore);
        QFETCH(bool, autoplayBefore);
        QFETCH(bool, simultaneous);
        QFETCH(bool, mute);
        QFETCH(bool, flashcardMute);
        QFETCH(bool, autoplay);
        // The starting state is seeded through the store, because reaching it with the toggles
        // would already apply the rules under test, such as turning autoplay on.
        store()->setBool(m_fixture->key("simultaneousAudioEnabled"), simultaneousBefore);
        store()->setBool(m_fixture->key("traditionalMuteQuestionAutoplay"), muteBefore);
        store()->setBool(m_fixture->key("flashcardFrontMuteAutoplay"), flashcardMuteBefore);
        settings()->reloadSettingsForNewUser();
        // Set last, after the reload, so the toggle below is the only step between this value and
        // the checks.
        QVERIFY(m_fixture->speech.tts->setAutoPlay(autoplayBefore));

        // The call by name returns false when no such invokable method exists, so a misspelled row
        // fails here. The object lives in this thread, so the toggle has finished before the
        // comparisons.
        QVERIFY(QMetaObject::invokeMethod(settings(), toggle.toLatin1().constData()));
        QCOMPARE(settings()->isSimultaneousAudioEnabled(), simultaneous);
        QCOMPARE(settings()->isTraditionalQuestionAutoplayMuted(), mute);
        QCOMPARE(settings()->isFlashcardFrontAutoplayMuted(), flashcardMute);
        QCOMPARE(m_fixture->speech.tts->autoPlay(), autoplay);
        // What the four-choice and flashcard modes read.
        QCOMPARE(store()->getBool(m_fixture->key("simultaneousAudioEnabled"), !simultaneous), simultaneous);
        QCOMPARE(store()->getBool(m_fixture->key("traditionalMuteQuestionAutoplay"), !mute), mute);
        QCOMPARE(store()->getBool(m_fixture->key("flashcardFrontMuteAutoplay"), !flashcardMute), flashcardMute);
    }

    // Every toggle saves all fifteen keys under the current user, and those
    // with a toast say the new state.
    void toggles_data()
    {
        // Eleven switches are listed. The three audio switches are covered by audioRules() and the
        // words per group by its own test, which together makes fifteen settings.
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("toastOn");
        QTest::addColumn<QString>("toastOff");
        // The first text is expected when the value becomes true and the second when it becomes
        // false. For the preview translation, true therefore means hidden. Two empty texts mean
        // that no toast may appear.
        const auto row = [](const char *toggle, StudySetting setting, const char16_t *on, const char16_t *off) {
            QTest::addRow("%s", toggle) << QString::fromLatin1(toggle) << int(setting) << QString::fromUtf16(on)
                                        << QString::fromUtf16(off);
        };
        row("toggleRootAnalysis", StudySettingsController::RootAnalysis, u"词根分析显示已开启", u"词根分析显示已关闭");
        row("togglePronunciationSharing", StudySettingsController::PronunciationSharing, u"用户发音分享已开启",
            u"用户发音分享已关闭");
        row("toggleCaseRelation", StudySettingsController::CaseRelation, u"接格关系显示已开启", u"接格关系显示已关闭");
        row("toggleMorphologyAnalysis", StudySettingsController::MorphologyAnalysis, u"形态学分析显示已开启",
            u"形态学分析显示已关闭");
        row("toggleProgressiveSpellingSkipped", StudySettingsController::ProgressiveSpellingSkipped,
            u"跳过渐进式学习拼写阶段已开启", u"跳过渐进式学习拼写阶段已关闭");
        row("toggleProgressivePreviewTranslationHidden", StudySettingsController::ProgressivePreviewTranslationHidden,
            u"渐进式学习预览阶段翻译已隐藏", u"渐进式学习预览阶段翻译已显示");
        row("toggleListeningSpellingMode", StudySettingsController::ListeningSpellingModeMeaning,
            u"已切换为看意思拼写模式", u"已切换为听力拼写模式");
        row("toggleProgressiveSpellingKeyboard", StudySettingsController::ProgressiveSpellingKeyboard,
            u"已切换为键盘输入模式", u"已切换为字母选择模式");
        row("toggleSpellingStage", StudySettingsController::SpellingStage, u"", u"");
        row("toggleFlashcardFrontShowChinese", StudySettingsController::FlashcardFrontShowChinese, u"", u"");
        row("toggleCardTilt", StudySettingsController::CardTilt, u"", u"");
    }
    void toggles()
    {
        QFETCH(QString, toggle);
        QFETCH(int, setting);
        QFETCH(QString, toastOn);
        QFETCH(QString, toastOff);
        const StudySetting changed = StudySetting(setting);
        // Signing in first makes "u-41" the prefix, so the checks below would miss anything saved
        // under the device's uuid.
        m_fixture->signIn(u"u-41"_qs);
        const bool before = settings()->value(changed);
        QVERIFY(QMetaObject::invokeMethod(settings(), toggle.toLatin1().constData()));
        // The controller gives every setting as an int, so the flipped bool is compared as 0 or 1.
        QCOMPARE(settings()->value(changed), int(!before));
        // Checks all the keys and not just the changed one, since a save writes the whole set. The
        // failure message names the missing key.
        for (int each = 0; each < StudySettingsController::SettingCount; ++each) {
            const StudySettingsController::Stored &entry = StudySettingsController::stored(StudySetting(each));
            QVERIFY2(store()->contains(entry.key(u"u-41"_qs)), qPrintable(entry.key()));
        }
        // The old value is the fallback, so a missing or unsaved change reads as the old state and
        // fails.
        QCOMPARE(store()->getBool(StudySettingsController::stored(changed).key(u"u-41"_qs), before), !before);

        // The second toggle must restore the starting value, and it brings out the other toast of
        // the pair.
        QVERIFY(QMetaObject::invokeMethod(settings(), toggle.toLatin1().constData()));
        QCOMPARE(settings()->value(changed), int(before));
        const QStringList expected = toastOn.isEmpty() ? QStringList() : QStringList{toastOn, toastOff};
        // A setting that starts on gives its toasts in the opposite order. Case relation goes from
        // true to false to true, so the off text comes first and the list is reversed. The whole
        // toast list is compared, so signing in must not add one.
        QCOMPARE(toasts(), before ? QStringList(expected.crbegin(), expected.crend()) : expected);
    }

    // Only 5, 10, 15 and 20 are taken.
    void wordsPerGroup_data()
    {
        // No row uses 5: it is accepted but equals the default, so it would not give the one
        // change signal expected of a taken count. storedForm() covers it.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("taken");
        for (int count : {4, 7, 12, 21, 25, 0, -5})
            QTest::addRow("%d", count) << count << false;
        for (int count : {10, 15, 20})
            QTest::addRow("%d", count) << count << true;
    }
    void wordsPerGroup()
    {
        QFETCH(int, count);
        QFETCH(bool, taken);
        const QString key = m_fixture->key("progressiveWordsPerGroup");
        QSignalSpy changed(settings(), &StudySettingsController::settingsChanged);
        settings()->setProgressiveWordsPerGroup(count);
        // A refused count leaves the old value in place and is not rounded to a neighbour: 7 stays
        // at 5, not 10.
        QCOMPARE(settings()->progressiveWordsPerGroup(), taken ? count : 5);
        // A refused count must not save at all, so the key is still absent. The next read then
        // returns its fallback of 5.
        QCOMPARE(store()->contains(key), taken);
        QCOMPARE(store()->getInt(key, 5), taken ? count : 5);
        QCOMPARE(changed.count(), taken ? 1 : 0);
        // Exactly one toast either way, and for a taken count it contains the number.
        QCOMPARE(toasts(), QStringList{taken ? u"已设置为每组 " + QString::number(count) + u" 个单词"
                                             : u"每组单词数量必须是 5、10、15 或 20"_qs});
    }

    // Signing out resets everything, the speech parameters too, then shows
    // the device's own; signing in again brings the user's back unchanged.
    void signInAndOut()
    {
        TtsSettingsManager *speech = m_fixture->speech.settings;
        // Done before signing in, so it is saved under the device's uuid. This true value is what
        // tells the device's record apart from a plain reset later on.
        settings()->toggleRootAnalysis(); // the device's
        m_fixture->signIn(u"u-7"_qs);
        // The new user has no record yet and gets the default, not the value the device just
        // stored.
        QVERIFY(!settings()->isRootAnalysisEnabled());
        settings()->toggleSimultaneousAudio();
        settings()->setProgressiveWordsPerGroup(15);
        // Each value differs from what the reset is expected to give, so each later comparison
        // proves a change.
        QVERIFY(speech->setRate(0.5) && speech->setVolume(0.3) && speech->setPitch(1.4)
            && speech->setPlaybackSpeed(1.5));

        // Reset first (the flag), then the device's (the record).
        QList<bool> simultaneousSeen;
        // Records the value at every signal, because the state between the reset and the device's
        // record cannot be seen once signing out is done.
        connect(settings(), &StudySettingsController::settingsChanged, this,
            [&] { simultaneousSeen.append(settings()->isSimultaneousAudioEnabled()); });
        QList<int> rootSeen;
        connect(settings(), &StudySettingsController::settingsChanged, this,
            [&] { rootSeen.append(settings()->isRootAnalysisEnabled()); });
        m_fixture->auth->signOut();
        // Two signals are expected by the time signOut() returns: the reset shows false, then the
        // device's record shows true. The lists are compared before signing in again, which would
        // add more entries.
        QCOMPARE(rootSeen, (QList<int>{false, true}));
        QCOMPARE(simultaneousSeen, (QList<bool>{false, false}));
        QCOMPARE(settings()->progressiveWordsPerGroup(), 5);
        QCOMPARE(speech->rate(), 0.0);
        QCOMPARE(speech->volume(), 1.0);
        QCOMPARE(speech->pitch(), 1.0);
        QCOMPARE(speech->playbackSpeed(), 1.0);
        // The reset saved nothing over the user's.
        QVERIFY(store()->getBool(u"u-7simultaneousAudioEnabled"_qs, false));

        // The user's own record has simultaneous audio on, root analysis off and 15 words, so the
        // device's root analysis must not carry over.
        m_fixture->signIn(u"u-7"_qs);
        QVERIFY(settings()->isSimultaneousAudioEnabled());
        QVERIFY(!settings()->isRootAnalysisEnabled());
        QCOMPARE(settings()->progressiveWordsPerGroup(), 15);
    }

    // The six categories in page order; the shown one starts at the first.
    void categories()
    {
        // Joining title and subtitle lets one comparison check the number of categories, their
        // order and both texts.
        QStringList titles;
        for (const StudySettingCategory &category : settings()->categories())
            titles.append(category.title + u'|' + category.subtitle);
        QCOMPARE(titles, (QStringList{u"学习目标|每日学习计划"_qs, u"TTS语音|语音引擎与参数"_qs,
                             u"播放策略|自动播放与模式"_qs, u"外观与显示|主题、字体与界面"_qs,
                             u"专项学习|字母等专项内容"_qs, u"系统与账号|账号与系统设置"_qs}));
        QCOMPARE(settings()->selectedCategoryIndex(), 0);
    }

    // The reminder and the badge go through the services and say so.
    void reminderAndBadge()
    {
        // Shared with the installed services, so the test can still read the recorded calls after
        // handing the object over.
        auto fake = std::make_shared<FakeStudyNotifications>();
        StudySettingsServices::install(fake);
        QSignalSpy reminderChanged(settings(), &StudySettingsController::studyReminderChanged);
        // Blocks until the coroutine has finished, so each call is complete before the next starts
        // and the recorded order is fixed.
        QCoro::waitFor(settings()->changeStudyReminderTime(7, 5));
        QCOMPARE(settings()->studyReminderHour(), 7);
        QCoro::waitFor(settings()->switchStudyReminder());
        QVERIFY(settings()->studyReminderEnabled());
        QCoro::waitFor(settings()->sendReminderForTest());
        QCoro::waitFor(settings()->switchBadgeNotification());
        QCOMPARE(fake->calls, (QStringList{u"time 7:5"_qs, u"enabled 1"_qs, u"test"_qs, u"badge 0"_qs}));
        QCOMPARE(toasts(), (QStringList{u"提醒时间已设置为 07:05"_qs, u"学习提醒已开启"_qs,
                               u"测试提醒已发送，请查看通知栏"_qs, u"角标通知已关闭"_qs}));
        // One signal for the new time and one for the switch. The test reminder and the badge must
        // not raise it.
        QCOMPARE(reminderChanged.count(), 2);
    }

    // Without the services: error toasts only, and the reminder's defaults.
    void missingReminderAndBadge_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addRow("nothing installed") << false;
        QTest::addRow("the program's links, no services registered") << true;
    }
    void missingReminderAndBadge()
    {
        // Both rows must give the same results: links that find no registered service behave as if
        // nothing were installed.
        QFETCH(bool, linked);
        if (linked)
            StudySettingsLinks::install();
        QCOMPARE(settings()->studyReminderEnabled(), false);
        QCOMPARE(settings()->studyReminderHour(), 20);
        QCOMPARE(settings()->studyReminderMinute(), 0);
        // Four calls give two toasts, as the three reminder calls share one text. This holds only
        // while they all run within the 5 s window.
        QCoro::waitFor(settings()->switchStudyReminder());
        QCoro::waitFor(settings()->changeStudyReminderTime(7, 5));
        QCoro::waitFor(settings()->sendReminderForTest());
        QCoro::waitFor(settings()->switchBadgeNotification());
        // One toast of each text: the same toast within 5 s shows once.
        QCOMPARE(toasts(), (QStringList{u"学习提醒服务未初始化"_qs, u"角标服务未初始化"_qs}));
    }

    // The program's links reach the shell's services as registered.
    void linksFollowTheServices()
    {
        // Installed before either service exists, so the links have to look the services up when
        // called and not when installed.
        StudySettingsLinks::install();
        auto *reminder = Registry::instance().put<StudyReminderService>(new StudyReminderService);
        auto *badge = Registry::instance().put<AppBadgeService>(new AppBadgeService);
        QCoro::waitFor(settings()->changeStudyReminderTime(6, 30));
        // The new time is checked in three places: the service itself, the controller and the
        // store. The store's fallback is 0, so a missing hour cannot pass as 6.
        QCOMPARE(reminder->reminderHour(), 6);
        QCOMPARE(settings()->studyReminderMinute(), 30);
        QCOMPARE(store()->getInt(StudyReminderService::storedHour.key(), 0), 6);
        // The badge's starting state is read and not assumed, and the expected toast is chosen
        // from it: on before means the closing text, off before means the opening one.
        const bool badgeBefore = badge->badgeEnabled();
        QCoro::waitFor(settings()->switchBadgeNotification());
        QCOMPARE(badge->badgeEnabled(), !badgeBefore);
        QCOMPARE(toasts(), (QStringList{u"提醒时间已设置为 06:30"_qs, u"角标通知" + (badgeBefore ? u"已关闭"_qs : u"已开启"_qs)}));
    }
};

QY_REGISTER_TEST(TestStudySettings);
#include "tst_study_settings.moc"
