#include "../navigation/navigation_fixture.h"
#include "alphabet_fakes.h"
#include "domain/alphabet/alphabet_controller.h"
#include "framework/navigation.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The grid and the letter pages on the real window: the layout by width
// class, the filter, opening a letter and walking the alphabet by swipe and keys.
class TestAlphabetPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;
    std::shared_ptr<AlphabetFakes::Log> m_log;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    bool shown(const QString &name) const
    {
        for (QQuickItem *up = item(name); up; up = up->parentItem()) {
            if (!up->isVisible())
                return false;
        }
        return item(name) != nullptr;
    }
    void openAt(int width, int height = 900)
    {
        m_nav->window()->resize(width, height);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
        QVERIFY(m_nav->startAt(u"/alphabet"_qs));
        QTRY_VERIFY(item(u"alphabetPage"_qs));
    }
    AlphabetController *controller() const { return Registry::instance().find<AlphabetController>(); }
    QString text(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    // A third of the window to the right (1) or to the left (-1).
    void swipe(int direction) const
    {
        QQuickWindow *window = m_nav->window();
        const qreal dx = direction * window->width() / 3.0;
        const QPoint from(window->width() / 2, window->height() / 2);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, from + QPoint(int(dx * step / 10), 0));
            QTest::qWait(5);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(int(dx), 0));
    }

private Q_SLOTS:
    // The route finds a controller over the fakes registered before it opens.
    void init()
    {
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
        m_log = std::make_shared<AlphabetFakes::Log>();
        Registry::instance().put<AlphabetController>(AlphabetFakes::controllerOver(m_log));
    }
    void cleanup()
    {
        Registry::instance().remove<AlphabetController>();
        m_nav.reset();
    }

    // 8, 6 and 4 columns; the side panel from tablet width, with the counts
    // and, before any letter was opened, nothing learned.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("panel");
        QTest::addRow("desktop") << 1300 << 8 << true;
        QTest::addRow("tablet") << 800 << 6 << true;
        QTest::addRow("phone") << 500 << 4 << false;
    }
    void layout()
    {
        QFETCH(int, width);
        openAt(width);
        QTEST(item(u"alphabetPage"_qs)->property("columns").toInt(), "columns");
        QQuickItem *grid = item(u"alphabetGrid"_qs);
        QTRY_COMPARE(grid->property("count").toInt(), 33);
        QFETCH(bool, panel);
        QCOMPARE(shown(u"alphabetPanel"_qs), panel);
        if (panel) {
            QCOMPARE(text(u"alphabetStat-总字母"_qs), u"33"_qs);
            QCOMPARE(text(u"alphabetStat-元音"_qs), u"10"_qs);
            QCOMPARE(text(u"alphabetStat-辅音"_qs), u"23"_qs);
            QCOMPARE(text(u"alphabetStat-已学习"_qs), u"0"_qs);
            QCOMPARE(text(u"alphabetProgressValue"_qs), u"0%"_qs);
            QCOMPARE(item(u"alphabetProgressBar"_qs)->width(), 0.0);
        }
    }

    // Two letters opened, back on the grid: 2 learned, 6 % (2 of 33, cut
    // down) and the bar filled that far.
    void openedLettersCount()
    {
        openAt(1300);
        QTRY_COMPARE(item(u"alphabetGrid"_qs)->property("count").toInt(), 33);
        QTRY_VERIFY(shown(u"alphabetCard-Б"_qs));
        m_nav->click(item(u"alphabetCard-Б"_qs));
        QTRY_VERIFY(item(u"alphabetDetailPage"_qs));
        QTest::keyClick(m_nav->window(), Qt::Key_Right);
        QTRY_COMPARE(text(u"alphabetDetailUpper"_qs), u"В"_qs);
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(shown(u"alphabetPanel"_qs));
        QTRY_COMPARE(text(u"alphabetStat-已学习"_qs), u"2"_qs);
        QCOMPARE(text(u"alphabetProgressValue"_qs), u"6%"_qs);
        QQuickItem *bar = item(u"alphabetProgressBar"_qs);
        QCOMPARE(bar->width(), bar->parentItem()->width() * 2 / 33);
    }

    // Under the vowel filter "Ы" opens at 29 / 33; a left swipe reaches Ь,
    // a right one and ← come back; back on the grid the filter stays.
    void vowelsThenSwipe()
    {
        // Tall enough for the examples to show without scrolling.
        openAt(1300, 1600);
        m_nav->click(item(u"alphabetFilter-vowel"_qs));
        QTRY_COMPARE(item(u"alphabetGrid"_qs)->property("count").toInt(), 10);
        m_nav->click(item(u"alphabetCard-Ы"_qs));
        QTRY_VERIFY(item(u"alphabetDetailPage"_qs));
        QTRY_COMPARE(text(u"alphabetPosition"_qs), u"29"_qs);
        QCOMPARE(text(u"alphabetPositionTotal"_qs), u" / 33"_qs);
        QCOMPARE(text(u"alphabetDetailUpper"_qs), u"Ы"_qs);
        QCOMPARE(text(u"alphabetHandForms"_qs), u"Ы  ы"_qs);
        QCOMPARE(item(u"alphabetHandForms"_qs)->property("font").value<QFont>().family(), u"MarckScript"_qs);
        QQuickItem *example = item(u"alphabetExample-0"_qs);
        QVERIFY(example);
        QCOMPARE(example->findChild<QQuickItem *>(u"alphabetExampleWord"_qs)->property("text").toString(), u"ты"_qs);
        QCOMPARE(example->findChild<QQuickItem *>(u"alphabetExampleMeaning"_qs)->property("text").toString(), u"你"_qs);

        QTRY_COMPARE(m_log->played, QStringList{u"audio/fayingtwo/Ы.m4a"_qs});
        m_nav->click(example);
        QTRY_COMPARE(m_log->speech->spoken(), QStringList{u"ты"_qs});

        swipe(-1);
        QTRY_COMPARE(text(u"alphabetDetailUpper"_qs), u"Ь"_qs);
        QCOMPARE(text(u"alphabetPosition"_qs), u"30"_qs);
        QTRY_COMPARE(m_log->played.last(), u"audio/zimump3/Ь.mp3"_qs);
        swipe(1);
        QTRY_COMPARE(text(u"alphabetDetailUpper"_qs), u"Ы"_qs);
        QTest::keyClick(m_nav->window(), Qt::Key_Left);
        QTRY_COMPARE(text(u"alphabetDetailUpper"_qs), u"Ъ"_qs);
        QCOMPARE(controller()->currentFilter(), u"vowel"_qs);
    }

    // The arrows of the hint show only where a move leads; at А a right
    // swipe and ← do nothing, at Я a left swipe and → do nothing.
    void ends()
    {
        openAt(500);
        m_nav->click(item(u"alphabetCard-А"_qs));
        QTRY_VERIFY(item(u"alphabetDetailPage"_qs));
        QTRY_COMPARE(text(u"alphabetPosition"_qs), u"1"_qs);
        QVERIFY(!shown(u"alphabetHintLeft"_qs));
        QVERIFY(shown(u"alphabetHintRight"_qs));
        swipe(1);
        QTest::keyClick(m_nav->window(), Qt::Key_Left);
        QCOMPARE(controller()->currentIndex(), 0);
        controller()->setCurrentIndex(32);
        QTRY_COMPARE(text(u"alphabetPosition"_qs), u"33"_qs);
        QVERIFY(shown(u"alphabetHintLeft"_qs));
        QVERIFY(!shown(u"alphabetHintRight"_qs));
        swipe(-1);
        QTest::keyClick(m_nav->window(), Qt::Key_Right);
        QCOMPARE(controller()->currentIndex(), 32);
    }
};

QY_REGISTER_TEST(TestAlphabetPages);
#include "tst_alphabet_pages.moc"
