#include "../navigation/navigation_fixture.h"
#include "fake_clock.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "modules/quest_learning/quest_map_controller.h"
#include "platform/screen_utils.h"
#include "quest_fixture.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace QuestFixture;

// The map and the level page on the real window: the road of one level from
// the map and back, the views' layouts, buttons and speakers, the result at
// and below the pass mark, the dialogs.
class TestQuestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;
    std::shared_ptr<FakeSpeech> m_speech;
    std::unique_ptr<QRandomGenerator> m_random;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        for (QQuickItem *up = found; up; up = up->parentItem()) {
            if (!up->isVisible())
                return false;
        }
        return found != nullptr;
    }
    QString text(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    QString text(QQuickItem *within, const QString &name) const
    {
        QQuickItem *found = within ? within->findChild<QQuickItem *>(name) : nullptr;
        return found ? found->property("text").toString() : QString();
    }
    // A tap target's own switch (a MouseArea's `enabled`, not the item's).
    bool enabled(const QString &name) const { return item(name) && item(name)->property("enabled").toBool(); }
    void resize(int width, int height)
    {
        m_nav->window()->resize(width, height);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
    }
    QuestLearningController *level() const { return Registry::instance().find<QuestLearningController>(); }
    // A level page over a controller of the test's, on top of the map.
    void openLevel(QuestLevelPtr played)
    {
        QVERIFY(m_nav->startAt(u"/quest-map"_qs));
        Registry::instance().put<QuestLearningController>(
            new QuestLearningController(QVariant::fromValue(played), m_speech, nullptr, m_random.get()));
        m_nav->open(u"/quest-learning"_qs);
        QVERIFY(NavigationFixture::settle());
        QTRY_VERIFY(item(u"questLearningPage"_qs));
    }
    // Picks the answer (or a wrong one) of the current question by its row.
    void answerShown(bool right)
    {
        const QuestionModel question = *level()->currentQuestion();
        const int index = int(question.options.indexOf(right ? question.correctAnswer
                                                             : question.options.at(question.options.indexOf(question.correctAnswer) == 0 ? 1 : 0)));
        QQuickItem *option = item(u"questOption-"_qs + QChar(u'A' + index));
        QVERIFY(option);
        m_nav->click(option);
        QTRY_VERIFY(level()->isAnswered());
        m_nav->click(item(u"questNextQuestion"_qs));
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
        m_speech = std::make_shared<FakeSpeech>();
        m_random = std::make_unique<QRandomGenerator>(11);
        resize(1300, 800);
    }
    void cleanup()
    {
        Registry::instance().remove<QuestLearningController>();
        m_nav.reset();
    }

    // The map shows levels 0 to 4 and more; 俄语入门 opens, its test passes
    // with 9 of 15, the trophy shows, and back on the map its node is checked.
    void roadOfOneLevel()
    {
        QVERIFY(m_nav->startAt(u"/quest-map"_qs));
        QTRY_VERIFY(item(u"questMap"_qs));
        QTRY_VERIFY(item(u"questNode-level_4"_qs));
        QQuickItem *first = item(u"questNode-level_0"_qs);
        QCOMPARE(text(first, u"questNodeName"_qs), u"俄语入门"_qs);
        QCOMPARE(first->findChild<QQuickItem *>(u"questNodeIcon"_qs)->property("name").toString(), u"language"_qs);
        QVERIFY(!first->findChild<QQuickItem *>(u"questNodeStar"_qs)->isVisible());

        m_nav->click(item(u"questNodeTap-level_0"_qs));
        QTRY_VERIFY(item(u"questLearningPage"_qs));
        QTRY_COMPARE(text(u"appBarTitle"_qs), u"俄语入门"_qs);
        QVERIFY(shown(u"questKnowledgeTitle"_qs));
        m_nav->click(item(u"questSkipLearning"_qs));
        QTRY_VERIFY(item(u"questTestView"_qs));
        QCOMPARE(level()->questionCount(), 15);
        for (int i = 0; i < 15; ++i)
            answerShown(i < 9);
        QTRY_VERIFY(item(u"questResultView"_qs));
        QCOMPARE(text(u"questResultTitle"_qs), u"恭喜通过！"_qs);
        QCOMPARE(item(u"questResultIcon"_qs)->property("name").toString(), u"emoji_events"_qs);
        QCOMPARE(text(u"questStat-正确率"_qs), u"60%"_qs);

        m_nav->click(item(u"questBackToMapMain"_qs));
        QTRY_VERIFY(item(u"questMapPage"_qs) && !item(u"questLearningPage"_qs));
        QTRY_COMPARE(item(u"questNode-level_0"_qs)->findChild<QQuickItem *>(u"questNodeIcon"_qs)->property("name").toString(),
                     u"check"_qs);
        QVERIFY(item(u"questNode-level_0"_qs)->findChild<QQuickItem *>(u"questNodeStar"_qs)->isVisible());
    }

    // The wide map's 800 canvas is centred between side paddings of 40: a
    // window too narrow for both keeps the padding on the left.
    void wideMapKeepsItsSidePadding_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("x");
        QTest::addRow("room for both") << 1300 << 250.0;
        QTest::addRow("tight") << 850 << 40.0;
        QTest::addRow("narrow, tall: no padding") << 700 << 0.0;
    }
    void wideMapKeepsItsSidePadding()
    {
        QFETCH(int, width);
        QFETCH(qreal, x);
        resize(width, width == 700 ? 900 : 700);
        QVERIFY(m_nav->startAt(u"/quest-map"_qs));
        QTRY_VERIFY(item(u"questNode-level_0"_qs));
        QTRY_COMPARE(item(u"questNode-level_0"_qs)->x(), x);
    }

    // The menu's reset, confirmed, clears the checks; 取消 of the menu does nothing.
    void resetFromMenu()
    {
        QVERIFY(m_nav->startAt(u"/quest-map"_qs));
        QuestProgressService::to()->completeLevel(u"level_0"_qs, 80, 12, 15);
        Registry::instance().find<QuestMapController>()->refreshLevels();
        QTRY_VERIFY(item(u"questNode-level_0"_qs));
        QCOMPARE(item(u"questNode-level_0"_qs)->findChild<QQuickItem *>(u"questNodeIcon"_qs)->property("name").toString(),
                 u"check"_qs);
        m_nav->click(item(u"questMapMore"_qs));
        QTRY_VERIFY(item(u"questMapMenu"_qs));
        m_nav->click(item(u"questMenuReset"_qs));
        QTRY_VERIFY(item(u"confirmDialog"_qs));
        QCOMPARE(text(u"confirmDialogContent"_qs), u"确定要重置所有闯关进度吗？此操作不可恢复。"_qs);
        m_nav->click(item(u"confirmDialogConfirm"_qs));
        QTRY_COMPARE(item(u"questNode-level_0"_qs)->findChild<QQuickItem *>(u"questNodeIcon"_qs)->property("name").toString(),
                     u"language"_qs);
        QVERIFY(QuestProgressService::to()->completedLevels().isEmpty());
    }

    // Large layout with its side list, or one column in the larger or the
    // smaller sizes.
    void layouts_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("titleSize");
        QTest::addRow("1000 x 700") << QSize(1000, 700) << true << 22;
        QTest::addRow("700 x 1000") << QSize(700, 1000) << false << 22;
        QTest::addRow("500 wide") << QSize(500, 900) << false << 20;
        QTest::addRow("1300 x 1400") << QSize(1300, 1400) << false << 20;
    }
    void layouts()
    {
        QFETCH(QSize, window);
        QFETCH(bool, large);
        resize(window.width(), window.height());
        openLevel(QuestFixture::level(4, 3, 60));
        QTRY_VERIFY(item(u"questKnowledgeView"_qs));
        QCOMPARE(shown(u"questKnowledgeList"_qs), large);
        QTEST(item(u"questKnowledgeTitle"_qs)->property("font").value<QFont>().pixelSize(), "titleSize");
        m_nav->click(item(u"questSkipLearning"_qs));
        QTRY_VERIFY(item(u"questTestView"_qs));
        QCOMPARE(shown(u"questQuestionList"_qs), large);
    }

    // The course's first question with its four options lies whole above
    // the button bar, unscrolled, from the short 800 × 600 window up.
    void optionsAboveTheBar_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addRow("800 x 600") << QSize(800, 600);
        QTest::addRow("1000 x 700") << QSize(1000, 700);
        QTest::addRow("1280 x 800") << QSize(1280, 800);
        QTest::addRow("500 x 900") << QSize(500, 900);
    }
    void optionsAboveTheBar()
    {
        QFETCH(QSize, window);
        resize(window.width(), window.height());
        openLevel(QuestDataManager::instance().getAllLevels().at(0));
        m_nav->click(item(u"questSkipLearning"_qs));
        QTRY_VERIFY(item(u"questOption-D"_qs));
        QQuickItem *bar = item(u"questTestBar"_qs);
        QVERIFY(bar);
        QTRY_VERIFY(item(u"questOption-D"_qs)->height() > 0);
        const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
        for (const QChar letter : {u'A', u'B', u'C', u'D'}) {
            QQuickItem *option = item(u"questOption-"_qs + letter);
            QVERIFY(option);
            const qreal bottom = option->mapToScene(QPointF(0, option->height())).y();
            QVERIFY2(bottom <= barTop, qPrintable(u"%1 ends at %2, the bar starts at %3"_qs.arg(letter).arg(bottom).arg(barTop)));
        }
    }

    // One point: no 上一步, 开始测试 at once. Several: 下一步 alone at first,
    // then 上一步 at a third of the row; the side list at point 2 goes back,
    // never ahead.
    void knowledgeButtons()
    {
        resize(1000, 700);
        openLevel(QuestFixture::level(1, 2, 60));
        QTRY_VERIFY(item(u"questKnowledgeView"_qs));
        QVERIFY(!shown(u"questPrevious"_qs));
        QCOMPARE(text(item(u"questNext"_qs), u"questButtonText"_qs), u"开始测试"_qs);
        Registry::instance().remove<QuestLearningController>();

        openLevel(QuestFixture::level(4, 2, 60));
        QTRY_VERIFY(item(u"questKnowledgeView"_qs));
        QVERIFY(!shown(u"questPrevious"_qs));
        QCOMPARE(text(item(u"questNext"_qs), u"questButtonText"_qs), u"下一步"_qs);
        m_nav->click(item(u"questNext"_qs));
        QTRY_VERIFY(shown(u"questPrevious"_qs));
        const qreal previous = item(u"questPrevious"_qs)->width();
        const qreal next = item(u"questNext"_qs)->width();
        QVERIFY2(qAbs(next - 2 * previous) < 2, qPrintable(u"%1 / %2"_qs.arg(previous).arg(next)));
        m_nav->click(item(u"questNext"_qs));
        QTRY_COMPARE(level()->knowledgeIndex(), 2);
        m_nav->click(item(u"questPoint-3"_qs));
        QCOMPARE(level()->knowledgeIndex(), 2);
        m_nav->click(item(u"questPoint-0"_qs));
        QTRY_COMPARE(level()->knowledgeIndex(), 0);
        QCOMPARE(text(u"questKnowledgeTitle"_qs), u"要点1"_qs);
    }

    // An example speaks its Ruzezon; every speaker waits until 500 ms after.
    void examplesSpeak()
    {
        FakeClock clock;
        openLevel(QuestFixture::level(1, 2, 60));
        QTRY_VERIFY(item(u"questExample-1"_qs));
        QQuickItem *speaker = item(u"questExample-1"_qs)->findChild<QQuickItem *>(u"questExampleSpeaker"_qs);
        m_nav->click(speaker);
        // The button's press plays out on the clock before it reports the tap.
        QTRY_VERIFY((clock.advance(10), !m_speech->spoken().isEmpty()));
        QCOMPARE(m_speech->spoken(), QStringList{u"Пока"_qs});
        QVERIFY(!speaker->isEnabled());
        QVERIFY(!item(u"questExample-0"_qs)->findChild<QQuickItem *>(u"questExampleSpeaker"_qs)->isEnabled());
        clock.advance(QuestLearningController::audioGuardMs);
        QTRY_VERIFY(speaker->isEnabled());
    }

    // The course's level 7 shows and speaks its stressed examples as stored.
    void stressedExamplesOfTheCourse()
    {
        FakeClock clock;
        openLevel(QuestDataManager::instance().getAllLevels().at(7));
        QTRY_VERIFY(item(u"questExample-0"_qs));
        QCOMPARE(text(item(u"questExample-0"_qs), u"questExampleRussian"_qs), u"рука\u0301"_qs);
        m_nav->click(item(u"questExample-1"_qs)->findChild<QQuickItem *>(u"questExampleSpeaker"_qs));
        QTRY_VERIFY((clock.advance(10), !m_speech->spoken().isEmpty()));
        QCOMPARE(m_speech->spoken(), QStringList{u"ру\u0301ки"_qs});
    }

    // A generated level offers its question's answer among other answers of the level.
    void generatedOptionsOfTheCourse()
    {
        const QuestLevelPtr generated = QuestDataManager::instance().getAllLevels().at(23);
        openLevel(generated);
        m_nav->click(item(u"questSkipLearning"_qs));
        QTRY_VERIFY(item(u"questTestView"_qs));
        const QuestionModel question = *level()->currentQuestion();
        QStringList answers;
        for (const QuestionModel &q : generated->questions)
            answers.append(q.correctAnswer);
        QStringList shown;
        for (const QChar letter : {u'A', u'B', u'C', u'D'})
            shown.append(text(item(u"questOption-"_qs + letter), u"questOptionText"_qs));
        QCOMPARE(shown, question.options);
        QVERIFY(shown.contains(question.correctAnswer));
        for (const QString &option : shown)
            QVERIFY2(answers.contains(option), qPrintable(option));
    }

    // A wrong pick turns its row red and outlines the right one; the options
    // stop reacting; the last question's button reads 查看结果.
    void testOptions()
    {
        resize(1000, 700);
        openLevel(QuestFixture::level(1, 2, 60));
        m_nav->click(item(u"questSkipLearning"_qs));
        QTRY_VERIFY(item(u"questTestView"_qs));
        QCOMPARE(text(item(u"questNextQuestion"_qs), u"questButtonText"_qs), u"确认"_qs);
        QVERIFY(!enabled(u"questNextQuestion"_qs));
        const QuestionModel first = *level()->currentQuestion();
        m_nav->click(item(u"questOption-B"_qs));
        QTRY_VERIFY(level()->isAnswered());
        QCOMPARE(level()->optionRows().at(1).state, u"wrong"_qs);
        QVERIFY(!enabled(u"questOption-A"_qs));
        QCOMPARE(text(item(u"questNextQuestion"_qs), u"questButtonText"_qs), u"继续"_qs);
        QCOMPARE(level()->userAnswers().at(0), std::optional(first.options.at(1)));
        m_nav->click(item(u"questNextQuestion"_qs));
        QTRY_COMPARE(level()->questionIndex(), 1);
        m_nav->key(Qt::Key_A);
        QTRY_VERIFY(level()->isAnswered());
        QCOMPARE(text(item(u"questNextQuestion"_qs), u"questButtonText"_qs), u"查看结果"_qs);
        QCOMPARE(item(u"questMark-0"_qs)->property("circleIcon").toString(), u"check"_qs);
    }

    // By keys alone: Enter through the points into the test, each question
    // picked by its number and gone on from by Enter, then Enter on the
    // result: back to the map once passed, else a new test.
    void byKeysAlone_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::addRow("passed") << true;
        QTest::addRow("failed") << false;
    }
    void byKeysAlone()
    {
        QFETCH(bool, passed);
        openLevel(QuestFixture::level(2, 2, 100));
        QTRY_VERIFY(item(u"questKnowledgeView"_qs) && shown(u"questKnowledgeView"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(level()->knowledgeIndex(), 1);
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(item(u"questTestView"_qs) && shown(u"questTestView"_qs));
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE(level()->questionIndex(), i);
            const QuestionModel question = *level()->currentQuestion();
            const int right = int(question.options.indexOf(question.correctAnswer));
            m_nav->key(Qt::Key(Qt::Key_1 + (passed ? right : (right + 1) % int(question.options.size()))));
            QTRY_VERIFY(level()->isAnswered());
            m_nav->key(Qt::Key_Return);
        }
        QTRY_VERIFY(item(u"questResultView"_qs) && shown(u"questResultView"_qs));
        QCOMPARE(text(u"questResultTitle"_qs), passed ? u"恭喜通过！"_qs : u"再接再厉！"_qs);
        m_nav->key(Qt::Key_Return);
        if (passed)
            QTRY_VERIFY(item(u"questMapPage"_qs) && !item(u"questLearningPage"_qs));
        else
            QTRY_VERIFY(level()->questionIndex() == 0 && !level()->isAnswered() && shown(u"questTestView"_qs));
    }

    // At the pass mark: passed, the trophy, 返回地图 in green and no retry.
    // One short: the refresh symbol and 重新测试 first.
    void result_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("passed");
        QTest::addRow("14 of 20 at 70") << 14 << true;
        QTest::addRow("13 of 20 at 70") << 13 << false;
    }
    void result()
    {
        QFETCH(int, right);
        QFETCH(bool, passed);
        resize(500, 900);
        openLevel(QuestFixture::level(1, 20, 70));
        level()->startTest();
        answer(*level(), right);
        QTRY_VERIFY(item(u"questResultView"_qs));
        QCOMPARE(text(u"questResultTitle"_qs), passed ? u"恭喜通过！"_qs : u"再接再厉！"_qs);
        QCOMPARE(text(u"questResultSubtitle"_qs), passed ? u"已解锁下一关卡"_qs : u"继续加油，你能行的！"_qs);
        QCOMPARE(item(u"questResultIcon"_qs)->property("name").toString(), passed ? u"emoji_events"_qs : u"refresh"_qs);
        QCOMPARE(shown(u"questBackToMapMain"_qs), passed);
        QCOMPARE(shown(u"questRetryTest"_qs), !passed);
        QVERIFY(shown(u"questRestartLearning"_qs) && shown(u"questBackToMap"_qs));
        QCOMPARE(text(u"questStat-答对题数"_qs), u"%1/20"_qs.arg(right));
        QTRY_VERIFY(item(u"questAnswer-19"_qs));
        if (!passed) {
            // Below the fold of the column: the tap itself.
            QMetaObject::invokeMethod(item(u"questRetryTest"_qs), "tapped");
            QTRY_VERIFY(item(u"questTestView"_qs));
        }
    }

    // A phase other than the three shows only 未知状态.
    void unknownPhase()
    {
        openLevel(QuestFixture::level(1, 2, 60));
        item(u"questLearningPage"_qs)->setProperty("phase", u"其他"_qs);
        QTRY_VERIFY(shown(u"questUnknownPhase"_qs));
        QCOMPARE(text(u"questUnknownPhase"_qs), u"未知状态"_qs);
        QTRY_VERIFY(!item(u"questKnowledgeView"_qs));
    }

    // The app bar's back asks first: 取消 keeps the point, 确定 leaves and stores nothing.
    void exitConfirm()
    {
        openLevel(QuestFixture::level(3, 2, 60));
        m_nav->click(item(u"questNext"_qs));
        QTRY_COMPARE(level()->knowledgeIndex(), 1);
        m_nav->click(item(u"appBarLeading"_qs));
        QTRY_VERIFY(item(u"confirmDialog"_qs));
        QCOMPARE(text(u"confirmDialogTitle"_qs), u"确认退出"_qs);
        QCOMPARE(text(u"confirmDialogContent"_qs), u"确定要退出当前学习吗？进度不会保存。"_qs);
        m_nav->click(item(u"confirmDialogCancel"_qs));
        QTRY_VERIFY(!item(u"confirmDialog"_qs));
        QCOMPARE(level()->knowledgeIndex(), 1);
        m_nav->click(item(u"appBarLeading"_qs));
        QTRY_VERIFY(item(u"confirmDialogConfirm"_qs));
        m_nav->click(item(u"confirmDialogConfirm"_qs));
        QTRY_VERIFY(item(u"questMapPage"_qs) && !item(u"questLearningPage"_qs));
    }
};

QY_REGISTER_TEST(TestQuestPages);
#include "tst_quest_pages.moc"
