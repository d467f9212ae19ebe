#include "about_fixture.h"
#include "base/configured_links.h"
#include "framework/navigation.h"
#include "modules/about/about_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "platform/share_platform.h"
#include "test_support.h"
#include "toast_log.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace AboutFixture;

// The About controller on its own: the logo taps, the access code and the
// texts it hands out.
class TestAboutController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void logoTaps_data()
    {
        QTest::addColumn<QList<qint64>>("gaps"); // before each tap after the first
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("count");
        QTest::addRow("fifteen quick taps") << QList<qint64>(14, 200) << 1 << 0;
        QList<qint64> pause(13, 200);
        pause << 3001;
        QTest::addRow("fourteen, a pause of 3.001 s, one") << pause << 0 << 1;
        QTest::addRow("gaps of exactly 3 s keep counting") << QList<qint64>(14, 3000) << 1 << 0;
        QTest::addRow("thirty quick taps ask twice") << QList<qint64>(29, 10) << 2 << 0;
        QTest::addRow("a late sixteenth starts again") << (QList<qint64>(14, 10) << 3001) << 1 << 1;
    }
    void logoTaps()
    {
        QFETCH(QList<qint64>, gaps);
        QFETCH(int, asked);
        QFETCH(int, count);
        const std::unique_ptr<FakeClock> clock = laterClock();
        AboutController about;
        QSignalSpy requested(&about, &AboutController::accessCodeRequested);
        about.onLogoTap();
        for (qint64 gap : gaps) {
            clock->advance(gap);
            about.onLogoTap();
        }
        QCOMPARE(requested.size(), asked);
        QCOMPARE(about.logoTapCount(), count);
    }

    // Compared whole; with no code configured nothing is accepted. The
    // entered code reaches no log line. The right code on the window:
    // TestAboutPage.
    void accessCode_data()
    {
        QTest::addColumn<QByteArray>("configured");
        QTest::addColumn<QString>("entered");
        QTest::addRow("a trailing blank") << QByteArray("246810") << u"246810 "_qs;
        QTest::addRow("empty") << QByteArray("246810") << QString();
        QTest::addRow("wrong") << QByteArray("246810") << u"135791"_qs;
        QTest::addRow("unset: the would-be code") << QByteArray() << u"246810"_qs;
        QTest::addRow("unset: empty") << QByteArray() << QString();
        QTest::addRow("not six digits: that text") << QByteArray("abc") << u"abc"_qs;
    }
    void accessCode()
    {
        QFETCH(QByteArray, configured);
        QFETCH(QString, entered);
        const AccessCode code(configured);
        const std::unique_ptr<FakeClock> clock = laterClock();
        DeveloperAccessGate gate;
        AboutController about(nullptr, &gate);
        TestSupport::ToastLog toasts;
        const TestSupport::LogMark mark;
        QVERIFY(!about.verifyPassword(entered));
        QCOMPARE(toasts.byKind(), QStringList{u"error:密码错误，请重试"_qs});
        if (!entered.trimmed().isEmpty())
            QVERIFY(!mark.text().contains(entered.trimmed()));
        // Nothing waits to open the developer page.
        QCOMPARE(clock->pendingTimers(), 0);
    }

    // Two typos are free; then each wrong code doubles the wait before the
    // next try, which is refused unread meanwhile; the tenth shuts the door
    // for the run, the right code included.
    void wrongCodesSlowDownThenLock()
    {
        const AccessCode code("246810");
        const std::unique_ptr<FakeClock> clock = laterClock();
        DeveloperAccessGate gate;
        AboutController about(nullptr, &gate);
        TestSupport::ToastLog toasts;
        const TestSupport::LogMark mark;
        QList<qint64> waits;
        for (int wrong = 1; wrong <= DeveloperAccessGate::maxWrongTries; ++wrong) {
            const qint64 wait = DeveloperAccessGate::waitAfter(wrong - 1);
            waits << wait;
            if (wait > 0) {
                // Too early: the right code is not even looked at.
                clock->advance(wait - 1);
                QVERIFY(!about.verifyPassword(u"246810"_qs));
                QCOMPARE(toasts.byKind().constLast(), u"error:尝试过于频繁，请 1 秒后再试"_qs);
                clock->advance(1);
            }
            QVERIFY(!about.verifyPassword(u"13579"_qs + QString::number(wrong % 10)));
        }
        QCOMPARE(waits, (QList<qint64>{0, 0, 0, 1000, 2000, 4000, 8000, 16000, 32000, 60000}));
        QVERIFY(gate.locked());
        QCOMPARE(toasts.byKind().constLast(), u"error:密码错误次数过多，开发者入口已锁定，请重新启动雀言坊后再试"_qs);
        // The eleventh, right this time, and much later: still shut.
        clock->advance(24 * 3600 * 1000);
        QVERIFY(!about.verifyPassword(u"246810"_qs));
        QCOMPARE(toasts.byKind().constLast(), u"error:密码错误次数过多，开发者入口已锁定，请重新启动雀言坊后再试"_qs);
        QCOMPARE(clock->pendingTimers(), 0);
        QVERIFY(!mark.text().contains(u"13579"_qs));
        QVERIFY(!mark.text().contains(u"246810"_qs));
        // A visit after this one meets the same gate.
        AboutController later(nullptr, &gate);
        QVERIFY(!later.verifyPassword(u"246810"_qs));
    }

    // Before the lock, the right code opens and clears the count.
    void rightCodeClearsTheCount()
    {
        const AccessCode code("246810");
        const std::unique_ptr<FakeClock> clock = laterClock();
        DeveloperAccessGate gate;
        AboutController about(nullptr, &gate);
        for (int wrong = 0; wrong < 4; ++wrong) {
            clock->advance(DeveloperAccessGate::longestWaitMs);
            QVERIFY(!about.verifyPassword(u"000000"_qs));
        }
        clock->advance(DeveloperAccessGate::longestWaitMs);
        QVERIFY(about.verifyPassword(u"246810"_qs));
        QCOMPARE(gate.wrongTries(), 0);
        QVERIFY(gate.refusal().isEmpty());
    }

    void copyAppInfo()
    {
        const PackageVersion package(u"2.0.0"_qs, u"105"_qs);
        const std::unique_ptr<FakeClock> clock = laterClock();
        QStringList copied;
        SharePlatform::Backend backend = SharePlatform::system();
        backend.copyText = [&copied](const QString &text) { copied.append(text); };
        SharePlatform::setBackend(backend);
        AboutController about;
        TestSupport::ToastLog toasts;
        about.copyAppInfo();
        SharePlatform::setBackend({});
        QCOMPARE(copied, QStringList{u"应用名称：雀言坊\n版本号：2.0.0\n应用描述：专注俄语学习，从零基础到流利表达。"
                                     "提供系统化的学习方案和专业的教学资源，帮助用户高效掌握俄语。\n    "_qs});
        QCOMPARE(toasts.byKind(), QStringList{u"success:应用信息已复制到剪贴板"_qs});
    }

    void shareText()
    {
        const QStringList lines = AboutController::shareLines();
        QCOMPARE(lines.size(), 16);
        const QString expected =
            u"🪿 雀言坊 | 俄语学习也可以很上头！\n"
            "\n"
            "还在为\"重音不准、发不出来、背了就忘\"犯愁？交给雀言坊：\n"
            "• 🎧 俄语字母逐个发音，轻松拿捏俄语发音\n" // the shipped letters are synthesised
            "• 🗣️ 单词轻松背：口语/听力双向训练，边学边用\n"
            "• 📚 场景词书+真题精选：从零基础到进阶系统化掌握\n"
            "• 🔁 智能复习曲线：记忆随时巩固，连续学习更有动力\n"
            "• 🏅 学习进度追踪：可视化数据，看到每一步的进步\n"
            "\n"
            "适合人群：0基础入门 | 留学/移民 | 职场进阶 | 兴趣爱好者\n"
            "现在就开始你的\"俄然开口\"计划：3分钟完成第一课，今天就能说出来！是兄弟就来雀言坊 App 砍我！\n"
            "\n"
            "👇 立即免费体验（iOS / Android / Mac / 小程序）\n"_qs
            + ConfiguredLinks::officialWebsiteUrl()
            + u"\n"
              "\n"
              "和我一起把俄语学得既专业、又有成就感！#雀言坊"_qs;
        QCOMPARE(lines.join(u'\n'), expected);
    }
};
QY_REGISTER_TEST(TestAboutController);

// The About page on the real window.
class TestAboutPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_nav;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    AboutController *about() const { return Registry::instance().find<AboutController>(); }
    void resize(int width, int height)
    {
        m_nav->window()->resize(width, height);
        // The metrics follow a resize at most every half second.
        QTRY_VERIFY(ScreenUtils::instance()->width() == width || (m_clock->advance(ScreenUtils::minIntervalMs), false));
    }
    void openAbout()
    {
        QVERIFY(m_nav->startAt(u"/about"_qs));
        QTRY_VERIFY(item(u"aboutPage"_qs));
    }
    void tapLogo(int times)
    {
        for (int i = 0; i < times; ++i) {
            m_clock->advance(100);
            m_nav->click(item(u"aboutLogoTap"_qs));
        }
    }
    QQuickItem *dialog() const { return item(u"aboutAccessCodeDialog"_qs); }
    void typeText(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(m_nav->window(), c.toLatin1());
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = laterClock();
        m_nav = std::make_unique<NavigationFixture>();
    }
    void cleanup()
    {
        m_nav.reset();
        m_clock.reset();
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        QTest::addRow("599: the phone layout") << 599 << false;
        QTest::addRow("600: the grid") << 600 << true;
        QTest::addRow("1300: the grid, a wider column") << 1300 << true;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(bool, grid);
        resize(width, 900);
        openAbout();
        // What stands under the story comes with the frame after the first.
        QTRY_COMPARE(m_nav->items(u"aboutLinkCard"_qs).size(), 8);
        QCOMPARE(item(u"aboutFeaturesGrid"_qs)->isVisible(), grid);
        const QList<QQuickItem *> features = m_nav->items(u"aboutFeatureCard"_qs);
        QCOMPARE(features.size(), grid ? 7 : 0);
        if (grid) {
            // The four cards before the feedback one take no taps.
            for (int index = 0; index < 7; ++index) {
                auto *tap = features[index]->findChild<QQuickItem *>(u"helpCommunityTap"_qs);
                QCOMPARE(tap->isVisible(), index >= 4);
            }
        }
    }

    // Fifteen taps ask for the code; a wrong one keeps the dialog and its
    // text; the right one by Enter opens the developer page half a second
    // later, even after About was left.
    void accessCodeDialog()
    {
        const AccessCode code("246810");
        openAbout();
        tapLogo(14);
        QCOMPARE(about()->logoTapCount(), 14);
        QVERIFY(!dialog());
        tapLogo(1);
        QTRY_VERIFY(dialog());
        QCOMPARE(about()->logoTapCount(), 0);
        QTRY_COMPARE(m_nav->focused(), u"aboutAccessCodeField"_qs);

        TestSupport::ToastLog toasts;
        const TestSupport::LogMark mark;
        typeText(u"24681"_qs);
        m_nav->key(Qt::Key_Return);
        QCOMPARE(toasts.byKind(), QStringList{u"error:密码错误，请重试"_qs});
        QVERIFY(dialog());
        auto *field = item(u"aboutAccessCodeField"_qs);
        QCOMPARE(field->property("text").toString(), u"24681"_qs);
        QCOMPARE(item(u"aboutAccessCodeCounter"_qs)->property("text").toString(), u"5/6"_qs);

        typeText(u"0"_qs);
        m_nav->key(Qt::Key_Return);
        QVERIFY(NavigationFixture::settle());
        QVERIFY(!dialog());
        QCOMPARE(toasts.byKind().constLast(), u"success:密码正确，正在进入日志页面..."_qs);
        QVERIFY(!mark.text().contains(u"24681"_qs));
        // Leaving About before the delay ends.
        QVERIFY(m_nav->startAt(u"/help"_qs));
        m_clock->advance(AboutController::developerPageDelayMs - 1);
        QCOMPARE(Navigation::instance().currentRoute(), u"/help"_qs);
        m_clock->advance(1);
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/dev"_qs);
        QTRY_VERIFY(item(u"devPage"_qs));
    }

    // "确认" checks what the field holds; a seventh digit does not get in.
    void confirmButton()
    {
        const AccessCode code("246810");
        openAbout();
        tapLogo(15);
        QTRY_COMPARE(m_nav->focused(), u"aboutAccessCodeField"_qs);
        typeText(u"2468109"_qs);
        QCOMPARE(item(u"aboutAccessCodeField"_qs)->property("text").toString(), u"246810"_qs);
        m_nav->click(item(u"aboutAccessCodeConfirm"_qs));
        QVERIFY(NavigationFixture::settle());
        QVERIFY(!dialog());
    }

    // Each visit counts from 0.
    void newVisitStartsAtZero()
    {
        openAbout();
        tapLogo(10);
        QCOMPARE(about()->logoTapCount(), 10);
        QVERIFY(m_nav->startAt(u"/help"_qs));
        QTRY_VERIFY(!about());
        openAbout();
        QCOMPARE(about()->logoTapCount(), 0);
        tapLogo(5);
        QVERIFY(!dialog());
    }
};
QY_REGISTER_TEST(TestAboutPage);

#include "tst_about.moc"
