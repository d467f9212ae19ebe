/*
 * Loads the tiles' QML scenes, works them with clicks and keys, and reads the outcome back from
 * the tile, from the controller or service, from the store and from the toasts asked for. A tile
 * takes up its services and stored values as its scene is built, so tests register services and
 * seed the store before calling QmlWindow::scene(). Items are looked up by object name beneath one
 * tile, because names such as settingsSwitch occur in many tiles. Time comes from a fake clock,
 * which lets a test step past a toast's life without waiting. The class at the end runs over the
 * root fixture instead, as its tile opens a sheet there.
 */
#include "../alphabet/alphabet_fakes.h"
#include "base/services/haptic_feedback_service.h"
#include "base/session/user_manager.h"
#include "domain/settings/study_settings_controller.h"
#include "fake_clock.h"
#include "framework/notice_center.h"
#include "modules/settings/alphabet_settings_state.h"
#include "modules/settings/learning_goal_tile_state.h"
#include "modules/settings/study_settings_links.h"
#include "shell/app_badge_service.h"
#include "shell/marketing_poster_service.h"
#include "shell/study_reminder_service.h"
#include "shell/user_retention_service.h"
#include "root_fixture.h"
#include "widget_test.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Used as it stands, without the user's id that settingKey() puts before the study settings.
const QString studyTilesGoalKey = QStringLiteral("daily_learning_goal");

// Returns the first item of that name beneath `root`, or null if there is none. reminderRow()
// relies on the null to see that the row's buttons are gone.
QQuickItem *studyTilesChild(QQuickItem *root, const char *name)
{
    const QList<QQuickItem *> found = QmlWindow::itemsNamed(root, QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.first();
}

QString studyTilesText(QQuickItem *root, const char *name)
{
    QQuickItem *item = root ? studyTilesChild(root, name) : nullptr;
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}
} // namespace

// The study settings tiles, each in its scene over the real controller and
// services: what they show, what a tap changes and which toast follows. On
// a private bus, where no desktop answers notifications.
class TestStudySettingsTiles : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // Holds one entry for each toast asked for since init(). It is not emptied during a test, so a
    // test that counts toasts counts from its start.
    std::unique_ptr<QSignalSpy> m_toasts;
    // Made in init() and handed to the registry; this class does not delete it.
    StudySettingsController *m_settings = nullptr;

    // Each toast as "kind:message", or "kind:title:message" with `titles`.
    QStringList toasts(bool titles = false) const
    {
        QStringList shown;
        // Each entry is the argument list of one signal, whose first argument is a map with the
        // toast's kind, title and message.
        for (const QList<QVariant> &signal : *m_toasts) {
            const QVariantMap toast = signal.at(0).toMap();
            QString line = toast.value(u"kind"_qs).toString() + u':';
            if (titles)
                line += toast.value(u"title"_qs).toString() + u':';
            shown.append(line + toast.value(u"message"_qs).toString());
        }
        return shown;
    }
    // Empty while there is no toast, which lets QTRY_COMPARE poll it until one comes.
    QString lastToast(bool titles = false) const
    {
        const QStringList shown = toasts(titles);
        return shown.isEmpty() ? QString() : shown.last();
    }
    // Past the toasts' five seconds, so the same toast shows again.
    void later() { m_clock->advance(6000); }
    // A study setting's key under the current user (the device, signed out).
    static QString settingKey(const QString &name)
    {
        // The id stands directly before the name, with no separator; without a user manager the
        // key is the bare name.
        UserManager *users = UserManager::instance();
        return (users ? users->getUserid() : QString()) + name;
    }

    // T is deduced from the pointer, so the service is registered under its own class, and the
    // caller gets it back as that class.
    template<typename T>
    static T *registered(T *service)
    {
        return Registry::instance().put<T>(service);
    }

private Q_SLOTS:
    // Takes the place of the base class's slot, so the base must be called by hand, and first, as
    // it sets up the fixture. The spy comes last: whatever the set-up itself might show is not
    // counted.
    void init()
    {
        WidgetTest::init();
        m_clock = std::make_unique<FakeClock>();
        StudySettingsLinks::install();
        m_settings = registered(new StudySettingsController);
        m_toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
    }
    void cleanup()
    {
        // The spy goes first and the clock last, so time stays the fake one while the base takes
        // down its fixture.
        m_toasts.reset();
        WidgetTest::cleanup();
        m_clock.reset();
    }

    // Every switch flips its setting whatever the switch reports (also a
    // report of the value it already has), saves it and shows its toast.
    void flipTilesFlip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // Names a property of the controller, read through property() so that one test body serves
        // all the rows.
        QTest::addColumn<QByteArray>("value");
        // The stored name often differs from the property's: isRootAnalysisEnabled is kept under
        // rootAnalysisEnabled, while isSpellingStageEnabled keeps its name.
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("toastOn");
        QTest::addColumn<QString>("toastOff");
        // The titles and toasts are Chinese and need fromUtf8; the other texts are plain ASCII. A
        // row that leaves out the last two texts expects no toast at all.
        const auto row = [](const char *kind, const char *title, const char *value, const char *stored,
                             const char *on = "", const char *off = "") {
            QTest::addRow("%s", kind) << QString::fromLatin1(kind) << QString::fromUtf8(title) << QByteArray(value)
                                      << QString::fromLatin1(stored) << QString::fromUtf8(on)
                                      << QString::fromUtf8(off);
        };
        row("traditionalAutoplayMode", "传统学习：题目静音，结果页自动发音", "isTraditionalQuestionAutoplayMuted",
            "traditionalMuteQuestionAutoplay");
        row("flashcardAutoplayMode", "闪卡：正面静音，背面自动发音", "isFlashcardFrontAutoplayMuted",
            "flashcardFrontMuteAutoplay");
        row("flashcardFrontShowChinese", "闪卡：正面显示中文翻译", "isFlashcardFrontShowChinese",
            "flashcardFrontShowChinese");
        row("simultaneousAudio", "同时开启发音", "isSimultaneousAudioEnabled", "simultaneousAudioEnabled");
        row("spelling", "拼写组词", "isSpellingStageEnabled", "isSpellingStageEnabled");
        row("progressiveSpellingSkipped", "跳过渐进式学习拼写阶段", "isProgressiveSpellingSkipped",
            "progressiveSpellingSkipped", "跳过渐进式学习拼写阶段已开启", "跳过渐进式学习拼写阶段已关闭");
        row("progressiveSpellingKeyboard", "拼写阶段使用键盘输入", "isProgressiveSpellingKeyboardEnabled",
            "progressiveSpellingKeyboardEnabled", "已切换为键盘输入模式", "已切换为字母选择模式");
        // On and off are two modes here, so both toasts name the mode switched to.
        row("listeningSpellingMode", "看意思拼写模式", "isListeningSpellingModeMeaning", "listeningSpellingModeMeaning",
            "已切换为看意思拼写模式", "已切换为听力拼写模式");
        row("morphologyAnalysis", "形态学分析显示", "isMorphologyAnalysisEnabled", "morphologyAnalysisEnabled",
            "形态学分析显示已开启", "形态学分析显示已关闭");
        row("rootAnalysis", "词根分析显示", "isRootAnalysisEnabled", "rootAnalysisEnabled", "词根分析显示已开启",
            "词根分析显示已关闭");
        row("pronunciationSharing", "用户发音分享", "isPronunciationSharingEnabled", "pronunciationSharingEnabled",
            "用户发音分享已开启", "用户发音分享已关闭");
        row("caseRelation", "接格关系显示", "isCaseRelationEnabled", "caseRelationEnabled", "接格关系显示已开启",
            "接格关系显示已关闭");
        // True means hidden, so the toast for on says that the translation is hidden.
        row("progressivePreviewTranslationHidden", "预览阶段隐藏翻译", "isProgressivePreviewTranslationHidden",
            "progressivePreviewTranslationHidden", "渐进式学习预览阶段翻译已隐藏", "渐进式学习预览阶段翻译已显示");
    }
    // Flips the setting twice, once by a click on the switch and once by the tile's signal alone,
    // which must bring it back to where it began.
    void flipTilesFlip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QByteArray, value);
        QFETCH(QString, storedKey);
        QFETCH(QString, toastOn);
        QFETCH(QString, toastOff);
        QmlWindow w = QmlWindow::scene("SceneStudySettingToggles");
        QVERIFY(w.ok());
        QQuickItem *tile = studyTilesChild(w.window()->contentItem(), qPrintable(u"studySettingToggle-" + kind));
        QVERIFY(tile);
        QCOMPARE(studyTilesText(tile, "settingsRowTitle"), title);
        QVERIFY(!studyTilesText(tile, "settingsRowSubtitle").isEmpty());
        QQuickItem *toggle = studyTilesChild(tile, "settingsSwitch");
        // The starting value is read, not assumed, so rows whose setting begins on work like those
        // that begin off.
        const bool before = m_settings->property(value).toBool();
        QCOMPARE(toggle->property("checked").toBool(), before);

        w.click(toggle);
        QCOMPARE(m_settings->property(value).toBool(), !before);
        QCOMPARE(toggle->property("checked").toBool(), !before);
        // The old value is passed as the fallback: if the key was never written, the read gives
        // `before` and the check fails.
        QCOMPARE(m_fixture->store()->getBool(settingKey(storedKey), before), !before);
        // The row reports without the switch having moved: it flips all the same.
        later();
        // Emitting the signal by name runs its handlers at once on this thread, so the checks
        // below need no waiting.
        QMetaObject::invokeMethod(tile, "toggled");
        QCOMPARE(m_settings->property(value).toBool(), before);
        QCOMPARE(toggle->property("checked").toBool(), before);

        QStringList expected;
        // The toasts follow the order of the flips. A setting that began off expects the on text,
        // then the off text; one that began on expects them reversed. Rows without texts end with
        // an empty list.
        for (const bool on : {!before, before}) {
            const QString toast = on ? toastOn : toastOff;
            if (!toast.isEmpty())
                expected.append(u"success:" + toast);
        }
        QCOMPARE(toasts(), expected);
    }

    // A tile whose service is not registered takes no space; built again
    // after the service is, it shows.
    void missingServiceTakesNoSpace_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addRow("badge") << u"badgeNotificationTile"_qs;
        QTest::addRow("reminder") << u"studyReminderTile"_qs;
        QTest::addRow("re-engagement") << u"retentionNotificationTile"_qs;
    }
    // Builds the scene twice, without the service and with it. The first window lives in a block
    // of its own, so it is gone before the service is registered.
    void missingServiceTakesNoSpace()
    {
        QFETCH(QString, tile);
        {
            QmlWindow w = QmlWindow::scene("SceneNotificationTiles");
            QVERIFY(w.ok());
            QQuickItem *item = studyTilesChild(w.window()->contentItem(), qPrintable(tile));
            // The tile is still found by name: it is made but not visible.
            QVERIFY(!item->isVisible());
            // The greeting tile, next after the three, starts at the top.
            QCOMPARE(studyTilesChild(w.window()->contentItem(), "greetingBannerTile")->y(), 0.0);
        }
        // The start of the tile's name picks the service; what is neither badge nor study is the
        // re-engagement tile.
        if (tile.startsWith(u"badge"))
            registered(new AppBadgeService);
        else if (tile.startsWith(u"study"))
            registered(new StudyReminderService);
        else
            registered(new UserRetentionService);
        QmlWindow w = QmlWindow::scene("SceneNotificationTiles");
        QVERIFY(w.ok());
        QVERIFY(studyTilesChild(w.window()->contentItem(), qPrintable(tile))->isVisible());
    }

    // The time row shows the service's time while the reminder is on: set by
    // the picker, kept when the picker is dismissed, gone with its buttons
    // while off; the test button toasts though no desktop took the notification.
    void reminderRow_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("shown");
        QTest::addRow("evening") << 20 << 0 << u"提醒时间：20:00"_qs;
        // One-digit values show that both the hour and the minute are padded to two digits.
        QTest::addRow("morning") << 7 << 5 << u"提醒时间：07:05"_qs;
    }
    // Opens the picker twice, dismissing it first and confirming it the second time, then switches
    // the reminder off and on and sends a test. Each part starts from the state the one before it
    // left.
    void reminderRow()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, shown);
        SpService *store = m_fixture->store();
        // Stored before the service is made, which starts from these values. 12:30 equals neither
        // row's time, so every change of the text can be told apart.
        store->setBool(StudyReminderService::storedEnabled.key(), true);
        store->setInt(StudyReminderService::storedHour.key(), 12);
        store->setInt(StudyReminderService::storedMinute.key(), 30);
        StudyReminderService *reminder = registered(new StudyReminderService);
        QmlWindow w = QmlWindow::scene("SceneNotificationTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = studyTilesChild(w.window()->contentItem(), "studyReminderTile");
        QCOMPARE(studyTilesText(tile, "reminderTimeText"), u"提醒时间：12:30"_qs);

        // Dismissed: nothing changes.
        w.click(studyTilesChild(tile, "reminderSetTimeButton"));
        // The same object serves both openings, so it is found once and then polled: open before
        // the wheels are touched, no longer visible before the outcome is read.
        QObject *picker = tile->findChild<QObject *>(u"reminderTimePicker"_qs);
        QTRY_VERIFY(picker->property("opened").toBool());
        // The wheel is moved before Escape, so a picker that applied its value when dismissed
        // would be caught: the hour would be 20 or 7 instead of 12.
        w.window()->findChild<QQuickItem *>(u"reminderHourWheel"_qs)->setProperty("currentIndex", hour);
        QTest::keyClick(w.window(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(reminder->reminderHour(), 12);
        QVERIFY(toasts().isEmpty());

        w.click(studyTilesChild(tile, "reminderSetTimeButton"));
        QTRY_VERIFY(picker->property("opened").toBool());
        // Opened again, the wheel must stand at the service's hour, not where the dismissed turn
        // left it.
        QCOMPARE(w.window()->findChild<QQuickItem *>(u"reminderHourWheel"_qs)->property("currentIndex").toInt(), 12);
        w.window()->findChild<QQuickItem *>(u"reminderHourWheel"_qs)->setProperty("currentIndex", hour);
        w.window()->findChild<QQuickItem *>(u"reminderMinuteWheel"_qs)->setProperty("currentIndex", minute);
        w.click(w.window()->findChild<QQuickItem *>(u"reminderTimeConfirm"_qs));
        QTRY_COMPARE(studyTilesText(tile, "reminderTimeText"), shown);
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(store->getInt(StudyReminderService::storedMinute.key()), minute);
        // mid(5) drops the label's five characters, full-width colon included, leaving for example
        // 07:05.
        QTRY_COMPARE(lastToast(), u"success:提醒时间已设置为 "_qs + shown.mid(5));

        w.click(studyTilesChild(tile, "settingsSwitch"));
        // A null result is expected: while the reminder is off, the text and the buttons are not
        // in the scene, rather than merely invisible.
        QTRY_VERIFY(!studyTilesChild(tile, "reminderTimeText"));
        QVERIFY(!studyTilesChild(tile, "reminderSetTimeButton"));
        QVERIFY(!studyTilesChild(tile, "reminderTestButton"));
        QTRY_COMPARE(lastToast(), u"success:学习提醒已关闭"_qs);
        w.click(studyTilesChild(tile, "settingsSwitch"));
        // The chosen time has outlasted being switched off; it does not fall back to 12:30.
        QTRY_COMPARE(studyTilesText(tile, "reminderTimeText"), shown);

        // The last toast, floating over the row, goes first.
        later();
        // Waits until the column has no toast left, as a click on the test button would otherwise
        // land on the toast above it.
        QTRY_COMPARE(w.find("toastColumn")->childItems().size(), 0);
        w.click(studyTilesChild(tile, "reminderTestButton"));
        QTRY_COMPARE(lastToast(), u"success:测试提醒已发送，请查看通知栏"_qs);
    }

    // The greeting and poster switches keep their flags in the store
    // themselves: both on for a fresh install; the poster toasts its change.
    void storedSwitches()
    {
        QmlWindow w = QmlWindow::scene("SceneNotificationTiles");
        QVERIFY(w.ok());
        QQuickItem *greeting = studyTilesChild(w.window()->contentItem(), "greetingBannerTile");
        QQuickItem *poster = studyTilesChild(w.window()->contentItem(), "marketingPosterTile");
        QVERIFY(studyTilesChild(greeting, "settingsSwitch")->property("checked").toBool());
        QVERIFY(studyTilesChild(poster, "settingsSwitch")->property("checked").toBool());
        SpService *store = m_fixture->store();

        w.click(studyTilesChild(poster, "settingsSwitch"));
        QVERIFY(!studyTilesChild(poster, "settingsSwitch")->property("checked").toBool());
        // The fallback is the opposite of what is expected, here and in the reads below, so a key
        // that was never written cannot pass.
        QCOMPARE(store->getBool(MarketingPosterService::storedEnabled.key(), true), false);
        QCOMPARE(toasts(), QStringList{u"success:已关闭营销海报显示"_qs});
        w.click(studyTilesChild(poster, "settingsSwitch"));
        QCOMPARE(store->getBool(MarketingPosterService::storedEnabled.key(), false), true);
        QCOMPARE(lastToast(), u"success:已开启营销海报显示"_qs);

        w.click(studyTilesChild(greeting, "settingsSwitch"));
        QVERIFY(!studyTilesChild(greeting, "settingsSwitch")->property("checked").toBool());
        QCOMPARE(store->getBool(u"greetingBannerEnabled"_qs, true), false);
        // Still the poster's two toasts: switching the greeting off added none.
        QCOMPARE(toasts().size(), 2);

        // Made again, both read the store.
        QmlWindow again = QmlWindow::scene("SceneNotificationTiles");
        // The greeting was left off, against the on of a fresh install, so being off here can only
        // come from the store.
        QVERIFY(!studyTilesChild(studyTilesChild(again.window()->contentItem(), "greetingBannerTile"), "settingsSwitch")
                     ->property("checked")
                     .toBool());
    }

    // The chosen count shows at once and is stored with its toast, also when
    // it was the count already; a count set elsewhere shows too.
    void wordsPerGroup()
    {
        QmlWindow w = QmlWindow::scene("SceneStudyChoiceTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = studyTilesChild(w.window()->contentItem(), "wordsPerGroupTile");
        // Looks the chip up at each call, so it reads the tile's present state.
        const auto selected = [tile](int count) {
            return studyTilesChild(tile, qPrintable(u"wordsPerGroupChoice-"_qs + QString::number(count)))
                ->property("selected")
                .toBool();
        };
        QVERIFY(selected(5));
        QCOMPARE(studyTilesText(tile, "settingsRowSubtitle"), u"调整每组学习的单词数量，当前：5 个/组"_qs);

        // The second round taps 15 while it is already the count. The clock moves past the toast's
        // life before each tap, as the same message would otherwise not show again.
        for (int round = 0; round < 2; ++round) {
            later();
            w.click(studyTilesChild(tile, "wordsPerGroupChoice-15"));
            QVERIFY(selected(15));
            QVERIFY(!selected(5));
            QCOMPARE(m_settings->progressiveWordsPerGroup(), 15);
        }
        // Two equal entries, one for each round.
        QCOMPARE(toasts(), QStringList(2, u"success:已设置为每组 15 个单词"_qs));
        QCOMPARE(m_fixture->store()->getInt(settingKey(u"progressiveWordsPerGroup"_qs)), 15);
        QCOMPARE(studyTilesText(tile, "settingsRowSubtitle"), u"调整每组学习的单词数量，当前：15 个/组"_qs);

        // Set on the controller and not by a tap: the chips must follow its change.
        m_settings->setProgressiveWordsPerGroup(20);
        QVERIFY(selected(20));
        QVERIFY(!selected(15));
    }

    // The stored goal becomes a step of the slider as the tile starts, and
    // is written back only when it changed.
    void goalAtStart_data()
    {
        // As -1 marks an empty store, it cannot also serve as a stored goal; the row with -7
        // stands for negative values.
        QTest::addColumn<int>("stored"); // -1: nothing stored
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("storedAfter");
        // The default of 20 is shown but not written, so the key stays absent.
        QTest::addRow("nothing stored") << -1 << 20 << -1;
        QTest::addRow("20") << 20 << 20 << 20;
        QTest::addRow("0") << 0 << 5 << 5;
        QTest::addRow("3") << 3 << 5 << 5;
        // 23 lies two from 25 and three from 20, so it becomes 25, and the changed goal is stored.
        QTest::addRow("23") << 23 << 25 << 25;
        QTest::addRow("400") << 400 << 400 << 400;
        // Above the slider's end, so it is held at 400 and written back.
        QTest::addRow("500") << 500 << 400 << 400;
        QTest::addRow("-7") << -7 << 5 << 5;
    }
    void goalAtStart()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, storedAfter);
        SpService *store = m_fixture->store();
        // The tile settles the goal while its scene loads, so the value has to be in the store
        // before that.
        if (stored != -1)
            store->setInt(studyTilesGoalKey, stored);
        QmlWindow w = QmlWindow::scene("SceneAppearanceTiles");
        QVERIFY(w.ok());
        QCOMPARE(w.find("learningGoalText")->property("text").toString(), QString::number(shown) + u" 个/天");
        // contains() tells a missing key from a stored value, which a read with a fallback would
        // not.
        QCOMPARE(store->contains(studyTilesGoalKey), storedAfter != -1);
        if (storedAfter != -1)
            QCOMPARE(store->getInt(studyTilesGoalKey), storedAfter);
        QCOMPARE(w.find("learningGoalSlider")->property("value").toInt(), shown);
        QCOMPARE(w.find("learningGoalMin")->property("text").toString(), u"5 个"_qs);
        QCOMPARE(w.find("learningGoalMax")->property("text").toString(), u"400 个"_qs);
    }

    // Each step of a drag is shown and stored at once.
    void goalDragStoresEachStep()
    {
        // The right arrow key stands for the drag, each press being one step of the slider.
        QmlWindow w = QmlWindow::scene("SceneAppearanceTiles");
        QVERIFY(w.ok());
        QQuickItem *slider = w.find("learningGoalSlider");
        // Key presses go to the item with focus, so the slider needs it first.
        slider->forceActiveFocus();
        QList<qint64> steps;
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(w.window(), Qt::Key_Right);
            // Read straight after the key with no waiting, which is what shows that the step is
            // stored at once and not when the drag ends.
            steps.append(m_fixture->store()->getInt(studyTilesGoalKey));
        }
        // From the default of 20, three steps of 5.
        QCOMPARE(steps, (QList<qint64>{25, 30, 35}));
        QCOMPARE(w.find("learningGoalText")->property("text").toString(), u"35 个/天"_qs);
        QVERIFY(toasts().isEmpty());
    }

    // The slider's value to its step: to the nearest, halves upward, within the bounds.
    void goalFromSlider_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("goal");
        QTest::addRow("on a step") << 35.0 << 35;
        // 27.4 is 2.4 from 25 and 2.6 from 30.
        QTest::addRow("below a half") << 27.4 << 25;
        // 27.5 is as far from 25 as from 30, and the upper one wins.
        QTest::addRow("a half") << 27.5 << 30;
        // The nearest multiple of 5 would be 0, which lies below the lowest goal.
        QTest::addRow("under the minimum") << 1.0 << 5;
        // The nearest multiple of 5 would be 405, so the bound has to hold after rounding too.
        QTest::addRow("over the maximum") << 404.0 << 400;
    }
    void goalFromSlider()
    {
        QFETCH(double, value);
        QFETCH(int, goal);
        // Needs no scene; the second argument is the highest goal allowed.
        QCOMPARE(LearningGoalTileState::fromSlider(value, 400), goal);
    }

    // Without the alphabet's controller the chips show and store the two keys;
    // a value of neither kind selects no chip.
    void alphabetChips_data()
    {
        QTest::addColumn<QString>("storedType"); // empty: nothing stored
        QTest::addColumn<QStringList>("selected");
        QTest::addRow("nothing stored") << QString() << QStringList{u"human"_qs, u"MarckScript"_qs};
        QTest::addRow("machine") << u"machine"_qs << QStringList{u"machine"_qs, u"MarckScript"_qs};
        // Only the pronunciation chips are left without a choice; the font keeps its default, as
        // the two keys are read independently.
        QTest::addRow("unknown") << u"robot"_qs << QStringList{u"MarckScript"_qs};
    }
    void alphabetChips()
    {
        QFETCH(QString, storedType);
        QFETCH(QStringList, selected);
        SpService *store = m_fixture->store();
        if (!storedType.isEmpty())
            store->setString(u"alphabet_pronunciation_type"_qs, storedType);
        QmlWindow w = QmlWindow::scene("SceneStudyChoiceTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = studyTilesChild(w.window()->contentItem(), "alphabetSettingsTile");
        // Gathers the selected chips of both groups in the fixed order of the list, pronunciation
        // first, so the expected lists must be in that order.
        const auto chosen = [tile] {
            QStringList values;
            for (const char *value : {"human", "machine", "MarckScript", "GreatVibes"}) {
                if (studyTilesChild(tile, qPrintable(u"alphabetChoice-"_qs + QLatin1StringView(value)))
                        ->property("selected")
                        .toBool())
                    values.append(QString::fromLatin1(value));
            }
            return values;
        };
        QCOMPARE(chosen(), selected);

        w.click(studyTilesChild(tile, "alphabetChoice-machine"));
        w.click(studyTilesChild(tile, "alphabetChoice-GreatVibes"));
        // Choosing in one group leaves the other alone: exactly one chip of each is selected, also
        // in the row that began with an unknown type.
        QCOMPARE(chosen(), (QStringList{u"machine"_qs, u"GreatVibes"_qs}));
        QCOMPARE(store->getString(u"alphabet_pronunciation_type"_qs), u"machine"_qs);
        QCOMPARE(store->getString(u"alphabet_handwriting_font"_qs), u"GreatVibes"_qs);
        // The shipped letters are synthesised: no "真人".
        QCOMPARE(studyTilesText(tile, "settingsChoiceLabel"), u"女声"_qs);
        QVERIFY(toasts().isEmpty());
    }

    // With the alphabet's controller the choices are its values: set
    // through its setters (which store them), its own changes shown.
    void alphabetWithController()
    {
        // Works on the tile's state object directly, without a scene. The controller is registered
        // before the state is made, so the state finds it from the start.
        auto log = std::make_shared<AlphabetFakes::Log>();
        AlphabetController *controller = Registry::instance().put<AlphabetController>(AlphabetFakes::controllerOver(log));
        AlphabetSettingsState state;
        QSignalSpy redraws(&state, &AlphabetSettingsState::choicesChanged);
        QVERIFY(state.hasController());
        state.choosePronunciationType(u"machine"_qs);
        state.chooseHandwritingFont(u"GreatVibes"_qs);
        QCOMPARE(controller->pronunciationType(), u"machine"_qs);
        QCOMPARE(controller->handwritingFont(), u"GreatVibes"_qs);
        QCOMPARE(state.pronunciationType(), u"machine"_qs);
        QCOMPARE(m_fixture->store()->getString(u"alphabet_pronunciation_type"_qs), u"machine"_qs);
        QCOMPARE(m_fixture->store()->getString(u"alphabet_handwriting_font"_qs), u"GreatVibes"_qs);
        // Taken after the two choices, so the later check sees only what the controller's own
        // change caused. It asks for more signals, not for an exact number.
        const qsizetype before = redraws.size();
        controller->setPronunciationType(u"human"_qs);
        QCOMPARE(state.pronunciationType(), u"human"_qs);
        QVERIFY(redraws.size() > before);
        // alphabetChips() depends on there being no such controller, so this one does not stay
        // registered.
        Registry::instance().remove<AlphabetController>();
    }

    // The current scale's line and the five choices with their percentages;
    // a tap applies and stores the scale.
    void fontScale_data()
    {
        // Held as a number because the chips' object names end in it.
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("line");
        QTest::addRow("extra small") << int(FontSizeScale::ExtraSmall) << u"当前：极小 (85%)"_qs;
        QTest::addRow("small") << int(FontSizeScale::Small) << u"当前：小 (95%)"_qs;
        QTest::addRow("standard") << int(FontSizeScale::Standard) << u"当前：标准 (100%)"_qs;
        QTest::addRow("large") << int(FontSizeScale::Large) << u"当前：大 (110%)"_qs;
        QTest::addRow("extra large") << int(FontSizeScale::ExtraLarge) << u"当前：超大 (125%)"_qs;
    }
    void fontScale()
    {
        QFETCH(int, scale);
        QFETCH(QString, line);
        QmlWindow w = QmlWindow::scene("SceneAppearanceTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = w.find("fontSizeTile");
        QStringList percentages;
        // The percentage has no object name of its own; it is reached as the last child beside
        // each choice's label.
        for (QQuickItem *label : QmlWindow::itemsNamed(tile, u"settingsChoiceLabel"_qs))
            percentages.append(label->parentItem()->childItems().last()->property("text").toString());
        QCOMPARE(percentages, (QStringList{u"85%"_qs, u"95%"_qs, u"100%"_qs, u"110%"_qs, u"125%"_qs}));

        w.click(studyTilesChild(tile, qPrintable(u"fontSizeChoice-"_qs + QString::number(scale))));
        QCOMPARE(int(m_fixture->fonts()->currentScale()), scale);
        // The fallback of 0 is no scale's factor, so a factor that was not stored fails.
        QCOMPARE(m_fixture->store()->getDouble(FontSizeService::storedScale.key(), 0),
            FontSizeScale::factor(FontSizeScale::Value(scale)));
        QCOMPARE(studyTilesText(tile, "settingsRowSubtitle"), line);
    }

    // A stored factor that is none of the five shows as the standard scale.
    void fontScaleOfAnotherFactor()
    {
        // 1.07 is nearer to 1.10 than to 1.00, so taking the nearest scale would show the large
        // one; the standard scale is expected instead.
        m_fixture->store()->setDouble(FontSizeService::storedScale.key(), 1.07);
        // The service in place was made before the factor was stored. It is replaced by a new one,
        // which starts from the store, and only then is the scene built.
        Registry::instance().remove<FontSizeService>({}, true);
        registered(new FontSizeService);
        QmlWindow w = QmlWindow::scene("SceneAppearanceTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = w.find("fontSizeTile");
        QCOMPARE(studyTilesText(tile, "settingsRowSubtitle"), u"当前：标准 (100%)"_qs);
        QVERIFY(studyTilesChild(tile, qPrintable(u"fontSizeChoice-"_qs + QString::number(FontSizeScale::Standard)))
                    ->property("selected")
                    .toBool());
    }

    // The tilt switch toasts the new value under "设置已更新" and shows its
    // texts for it; the haptic switch flips its flag without a toast.
    void tiltAndHaptics()
    {
        HapticFeedbackService *haptics = registered(new HapticFeedbackService);
        QmlWindow w = QmlWindow::scene("SceneAppearanceTiles");
        QVERIFY(w.ok());
        QQuickItem *tilt = w.find("cardTiltTile");
        // The tilt begins switched off, so the first click turns it on and the second off again.
        for (const bool on : {true, false}) {
            later();
            w.click(studyTilesChild(tilt, "settingsSwitch"));
            QCOMPARE(m_settings->isCardTiltEnabled(), on);
            QCOMPARE(studyTilesChild(tilt, "settingsSwitch")->property("checked").toBool(), on);
            // With titles, the line reads kind, title and message, so the heading is checked
            // together with the text.
            QCOMPARE(lastToast(true),
                on ? u"success:设置已更新:已开启卡片倾斜效果"_qs : u"success:设置已更新:已关闭卡片倾斜效果"_qs);
            QCOMPARE(studyTilesText(tilt, "settingsRowSubtitle"),
                on ? u"用户信息卡片会跟随手机倾斜角度进行3D旋转"_qs : u"关闭后卡片将保持静态，不会跟随倾斜"_qs);
        }
        // The tilt's toasts are already in the spy, so the haptic switch is measured against this
        // count and not against zero.
        const int shown = int(m_toasts->size());
        QQuickItem *haptic = w.find("hapticSwitchTile");
        w.click(studyTilesChild(haptic, "settingsSwitch"));
        // The service starts with haptics on, so one click turns them off.
        QVERIFY(!haptics->isHapticEnabled());
        QVERIFY(!studyTilesChild(haptic, "settingsSwitch")->property("checked").toBool());
        QCOMPARE(m_toasts->size(), shown);
    }
};
QY_REGISTER_TEST(TestStudySettingsTiles);

// The cache tile opens the clearing sheet over the real root, from its
// button and from anywhere else on its card; the tile clears nothing.
class TestClearCacheTile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two rows, as the button and the card around it take the click separately.
    void opensTheSheet_data()
    {
        QTest::addColumn<bool>("onTheButton");
        QTest::addRow("the button") << true;
        QTest::addRow("the card") << false;
    }
    // The tile stands in a window of its own while the sheet opens in the root fixture's, so the
    // click goes to `w` and the sheet is looked up in `root`. The fixture is made first and so
    // outlives the tile's window.
    void opensTheSheet()
    {
        QFETCH(bool, onTheButton);
        RootFixture root;
        QmlWindow w = QmlWindow::scene("SceneStudyChoiceTiles");
        QVERIFY(w.ok());
        QQuickItem *tile = studyTilesChild(w.window()->contentItem(), "clearCacheTile");
        if (onTheButton) {
            w.click(studyTilesChild(tile, "clearCacheButton"));
        } else {
            // Left of the title: on the card, off the button.
            const QPointF at = tile->mapToScene(QPointF(8, 20));
            // A raw click at a point of the window, since w.click() takes an item and the spot
            // meant here is bare card.
            QTest::mouseClick(w.window(), Qt::LeftButton, {}, at.toPoint());
        }
        QVERIFY(RootFixture::popupOpen());
        QTRY_VERIFY(root.item("clearCacheSheet"));
        root.click("clearCacheCancel");
        // Cancelling must close the sheet, and with no toast shown after it.
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QVERIFY(root.shownToasts().isEmpty());
    }
};
QY_REGISTER_TEST(TestClearCacheTile);

#include "tst_study_settings_tiles.moc"
