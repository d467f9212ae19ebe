#include "../speech_facade/fake_speech.h"
#include "../navigation/navigation_fixture.h"
#include "base/sp_service.h"
#include "framework/registry.h"
#include "framework/navigation.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_controller.h"
#include "platform/screen_utils.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "test_support.h"
#include "widgets/clickable_words.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Forty questions of a test: C right in the first, the second a judgement,
// every other with its right answer at A.
QList<GrammarQuestion> fortyQuestions(const QString &topicId)
{
    QList<GrammarQuestion> questions;
    for (int i = 0; i < 40; ++i) {
        const QString n = QString::number(i + 1);
        if (i == 1)
            questions.append({u"q_"_qs + n, topicId, u"判断：Я студент."_qs, {u"正确"_qs, u"错误"_qs}, 0, u"主语用主格。"_qs});
        else
            questions.append({u"q_"_qs + n, topicId, u"第"_qs + n + u"题？"_qs,
                              {u"甲"_qs + n, u"乙"_qs + n, u"丙"_qs + n, u"丁"_qs + n}, i == 0 ? 2 : 0,
                              i == 0 ? u"丙是对的。"_qs : QString()});
    }
    return questions;
}
} // namespace

// The grammar home, detail and test pages on the real window: the layouts by
// width, the search dialog, opening a filtered card, paging and completing;
// a test taken by keyboard and by taps, its result and its exit dialog.
class TestGrammarPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;
    QPointer<GrammarController> m_controller;
    QPointer<GrammarTestController> m_test;
    std::shared_ptr<FakeSpeech> m_speech;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        for (QQuickItem *up = found; up; up = up->parentItem())
            if (!up->isVisible())
                return false;
        return found != nullptr;
    }
    QString text(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    bool openAt(const QString &route, int width, int height = 900)
    {
        m_nav->window()->resize(width, height);
        if (!QTest::qWaitFor([&] { return ScreenUtils::instance()->width() == qreal(width); }))
            return false;
        return m_nav->startAt(route);
    }
    // The cards in view of a 1200 × 900 window are made, none still on its way.
    bool listSettled() const
    {
        return QTest::qWaitFor([&] { return item(u"grammarCard-3"_qs) != nullptr; });
    }
    QString title() const { return text(u"appBarTitle"_qs); }
    QString look(int option) const
    {
        QQuickItem *found = item(u"grammarOption-"_qs + QString::number(option));
        return found ? found->property("look").toString() : QString();
    }
    // The test page over the home page, so that leaving it has somewhere to go.
    bool openTest(const QString &topicId)
    {
        m_nav->window()->resize(500, 1400);
        if (!m_nav->startAt(u"/grammar"_qs))
            return false;
        m_nav->open(u"/grammarTest/"_qs + topicId);
        return NavigationFixture::settle() && item(u"grammarTestPage"_qs) != nullptr;
    }
    // The topic's test opened, started and its first question answered with `option`.
    void answerFirst(const QString &topicId, int option)
    {
        QVERIFY(openTest(topicId));
        m_nav->click(item(u"grammarTestStart"_qs));
        const QString name = u"grammarOption-"_qs + QString::number(option);
        QTRY_VERIFY(shown(name));
        m_nav->click(item(name));
        QTRY_VERIFY(shown(u"grammarTestFeedback"_qs));
    }
    int detailIndex() const { return m_nav->page()->property("currentIndex").toInt(); }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
        m_speech = std::make_shared<FakeSpeech>();
        m_controller = new GrammarController(m_speech);
        Registry::instance().put<GrammarController>(m_controller.data());
        m_test = new GrammarTestController();
        m_test->setTestAssembler(fortyQuestions);
        Registry::instance().put<GrammarTestController>(m_test.data());
    }
    void cleanup()
    {
        Registry::instance().remove<GrammarController>();
        Registry::instance().remove<GrammarTestController>();
        m_nav.reset();
    }

    void homeLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<int>("panelWidth");
        QTest::addRow("599") << 599 << false << 0;
        QTest::addRow("600") << 600 << true << 280;
        QTest::addRow("1200") << 1200 << true << 320;
    }
    void homeLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, panel);
        m_controller->markTopicCompleted(u"noun_cases"_qs);
        m_controller->markTopicCompleted(u"tenses"_qs);
        QVERIFY(openAt(u"/grammar"_qs, width));
        QTRY_VERIFY(item(u"grammarTopicList"_qs));
        QCOMPARE(item(u"grammarTopicList"_qs)->property("count").toInt(), 65);
        QCOMPARE(shown(u"grammarLeftPanel"_qs), panel);
        QCOMPARE(shown(u"grammarCategoryStrip"_qs), !panel);
        if (panel) {
            QTEST(int(item(u"grammarLeftPanel"_qs)->width()), "panelWidth");
            QCOMPARE(text(u"grammarPanelDoneValue"_qs), u"2/65"_qs);
            QCOMPARE(text(u"grammarPanelRateValue"_qs), u"3%"_qs);
            QCOMPARE(text(u"grammarPanelMeanValue"_qs), u"3%"_qs);
            QCOMPARE(text(u"grammarProgressText"_qs), u"3% 完成"_qs);
        } else {
            QCOMPARE(text(u"grammarHeaderDoneValue"_qs), u"2/65"_qs);
            QCOMPARE(text(u"grammarHeaderRateValue"_qs), u"3%"_qs);
        }
        QVERIFY(shown(u"grammarTrainingButton"_qs));
    }

    // Only the cards in view are made, yet the keys reach all 65: Tab from
    // card to card, ↓/↑, PgDn/PgUp, Home and End, each focused card scrolled
    // into view; Tab past the last leaves the list, Shift+Tab comes back.
    void topicsByKeys()
    {
        QVERIFY(openAt(u"/grammar"_qs, 1200, 600));
        QTRY_VERIFY(item(u"grammarCard-0"_qs));
        QQuickItem *list = item(u"grammarTopicList"_qs);
        const auto inView = [&](const QString &name) {
            QQuickItem *card = item(name);
            if (!card || m_nav->focused() != name)
                return false;
            const QRectF box = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
            return box.top() >= 0 && box.bottom() <= list->height();
        };
        // Every stop on the way, the categories below the panel's fold too, is in sight.
        for (int i = 0; i < 40 && m_nav->focused() != u"grammarCard-0"_qs; ++i) {
            m_nav->key(Qt::Key_Tab);
            QQuickItem *focused = m_nav->window()->activeFocusItem();
            QVERIFY(focused);
            const QRectF box = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            QVERIFY2(box.top() >= 0 && box.bottom() <= m_nav->window()->height(), qPrintable(m_nav->focused()));
        }
        QCOMPARE(m_nav->focused(), u"grammarCard-0"_qs);
        for (int i = 1; i < 65; ++i) {
            m_nav->key(Qt::Key_Tab);
            QVERIFY2(inView(u"grammarCard-"_qs + QString::number(i)), qPrintable(m_nav->focused()));
        }
        m_nav->key(Qt::Key_Tab);
        QCOMPARE(m_nav->focused(), u"grammarTrainingButton"_qs);
        m_nav->key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(inView(u"grammarCard-64"_qs));

        m_nav->key(Qt::Key_Home);
        QVERIFY(inView(u"grammarCard-0"_qs));
        m_nav->key(Qt::Key_Down);
        QVERIFY(inView(u"grammarCard-1"_qs));
        for (int i = 0; i < 65 && m_nav->focused() != u"grammarCard-64"_qs; ++i)
            m_nav->key(Qt::Key_PageDown);
        QVERIFY(inView(u"grammarCard-64"_qs));
        m_nav->key(Qt::Key_Up);
        QVERIFY(inView(u"grammarCard-63"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(item(u"grammarDetailPage"_qs));
        QTRY_COMPARE(detailIndex(), 63);
    }

    // A rule's line and an example are Tab stops; → steps to the next word
    // and Enter looks it up.
    void exampleWordsByKeys()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(u"WordSheet.qml"_qs);
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { objectName: \"wordSheet\"; property string word }\n");
        file.close();
        WordQueryBottomSheetManager::setSheet(QUrl::fromLocalFile(sheet), {});
        const auto lookedUp = [&](const QString &stop) {
            if (!m_nav->tabTo(stop, 80))
                return QString(u"not reached"_qs);
            m_nav->key(Qt::Key_Right);
            m_nav->key(Qt::Key_Return);
            if (!QTest::qWaitFor([&] { return item(u"wordSheet"_qs) != nullptr; }))
                return QString(u"no sheet"_qs);
            const QString word = item(u"wordSheet"_qs)->property("word").toString();
            Navigation::instance().back();
            QTest::qWaitFor([&] { return item(u"wordSheet"_qs) == nullptr; });
            return word;
        };
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, 500, 900));
        QTRY_VERIFY(item(u"grammarExampleText"_qs));
        // «Студент читает.» is the first rule's first line.
        QCOMPARE(lookedUp(u"clickableTextLabel"_qs), u"читает"_qs);
        const QStringList words = ClickableRuns::extractWords(m_controller->topicAt(0).examples().at(0).russian, true);
        QVERIFY(words.size() > 1);
        QCOMPARE(lookedUp(u"grammarExampleText"_qs), words.at(1));
        WordQueryBottomSheetManager::setSheet({}, {});
    }

    // "搜索" with the field untouched keeps 格; "清除" drops it; a tap
    // outside changes nothing. The category stays as chosen.
    void searchDialog()
    {
        QVERIFY(openAt(u"/grammar"_qs, 1200));
        QVERIFY(listSettled());
        m_controller->setCategory(u"名词"_qs);
        m_controller->setSearchKeyword(u"格"_qs);
        const auto open = [&] {
            m_nav->click(item(u"grammarSearchButton"_qs));
            return QTest::qWaitFor([&] { return shown(u"grammarSearchField"_qs); });
        };
        QVERIFY(open());
        QCOMPARE(text(u"grammarSearchField"_qs), QString());
        m_nav->click(item(u"grammarSearchSubmit"_qs));
        QTRY_VERIFY(!item(u"grammarSearchDialog"_qs));
        QCOMPARE(m_controller->searchKeyword(), u"格"_qs);

        QVERIFY(open());
        QTest::keyClick(m_nav->window(), Qt::Key_X);
        QTRY_COMPARE(text(u"grammarSearchField"_qs), u"x"_qs);
        m_nav->clickAt(QPointF(5, m_nav->window()->height() - 5));
        QTRY_VERIFY(!item(u"grammarSearchDialog"_qs));
        QCOMPARE(m_controller->searchKeyword(), u"格"_qs);

        QVERIFY(open());
        m_nav->click(item(u"grammarSearchClear"_qs));
        QTRY_VERIFY(!item(u"grammarSearchDialog"_qs));
        QCOMPARE(m_controller->searchKeyword(), QString());
        QCOMPARE(m_controller->currentCategory(), u"名词"_qs);
        QTRY_COMPARE(item(u"grammarTopicList"_qs)->property("count").toInt(), 3);
    }

    // A card of a filtered list selects its place in the whole list and
    // opens the detail page, which pages through every topic.
    void filteredCardOpensItsTopic()
    {
        QVERIFY(openAt(u"/grammar"_qs, 1200));
        QVERIFY(listSettled());
        m_controller->setCategory(u"语序"_qs);
        QTRY_VERIFY(item(u"grammarCard-0"_qs));
        const QString id = m_controller->filteredTopicList().at(0).id();
        const int whole = m_controller->topicIndexOfFiltered(0);
        QVERIFY(whole > 0);
        m_nav->click(item(u"grammarCard-0"_qs));
        QTRY_VERIFY(item(u"grammarDetailPage"_qs));
        QCOMPARE(m_controller->currentTopicIndex(), whole);
        QTRY_COMPARE(detailIndex(), whole);
        QCOMPARE(title(), QString::number(whole + 1) + u"/65 " + m_controller->topicAt(whole).title());
        QCOMPARE(m_controller->topicAt(whole).id(), id);
        QCOMPARE(item(u"grammarDetailPager"_qs)->property("count").toInt(), 65);
    }

    void detailStart_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addRow("noun_cases") << u"/grammarDetail/noun_cases"_qs;
        QTest::addRow("unknown id") << u"/grammarDetail/no_such_topic"_qs;
    }
    void detailStart()
    {
        QFETCH(QString, route);
        QVERIFY(openAt(route, 500));
        QTRY_VERIFY(item(u"grammarDetailPage"_qs));
        QCOMPARE(detailIndex(), 0);
        QCOMPARE(title(), u"1/65 名词变格"_qs);
    }

    // ← and PgUp stop at the first topic, → and PgDn at the last.
    void pagingStopsAtTheEnds()
    {
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, 500));
        QTRY_VERIFY(item(u"grammarDetailPage"_qs));
        m_nav->key(Qt::Key_Left);
        m_nav->key(Qt::Key_PageUp);
        QCOMPARE(detailIndex(), 0);
        m_nav->key(Qt::Key_Right);
        QTRY_COMPARE(detailIndex(), 1);
        QTRY_COMPARE(title(), u"2/65 "_qs + m_controller->topicAt(1).title());
        m_nav->key(Qt::Key_PageUp);
        QTRY_COMPARE(detailIndex(), 0);

        QVERIFY(openAt(u"/grammarDetail/emphasis_focus"_qs, 500));
        QTRY_COMPARE(detailIndex(), 64);
        m_nav->key(Qt::Key_Right);
        m_nav->key(Qt::Key_PageDown);
        QCOMPARE(detailIndex(), 64);
        m_nav->key(Qt::Key_PageUp);
        QTRY_COMPARE(detailIndex(), 63);
    }

    // One column below 600; from 600 two columns sharing the width 2 : 3.
    void detailLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("columns");
        QTest::addRow("599") << 599 << false;
        QTest::addRow("600") << 600 << true;
        QTest::addRow("1300") << 1300 << true;
    }
    void detailLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, columns);
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, width));
        QTRY_VERIFY(item(u"grammarDetailHeader-0"_qs));
        QCOMPARE(shown(u"grammarDetailColumn-0"_qs), !columns);
        QCOMPARE(shown(u"grammarDetailColumns-0"_qs), columns);
        if (columns) {
            const qreal info = item(u"grammarDetailInfo-0"_qs)->width();
            const qreal side = item(u"grammarDetailSide-0"_qs)->width();
            QVERIFY2(qAbs(info / side - 2.0 / 3.0) < 0.02, qPrintable(QString::number(info / side)));
        }
    }

    // A topic without progress shows none; "标记为完成" stores it, shows
    // "已完成" with a full bar and takes the button away.
    void markCompleted()
    {
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, 500, 4000));
        QTRY_VERIFY(shown(u"grammarMarkDone-0"_qs));
        QVERIFY(!shown(u"grammarDetailProgress-0"_qs));
        m_nav->click(item(u"grammarMarkDone-0"_qs));
        QTRY_COMPARE(text(u"grammarDetailProgress-0"_qs), u"已完成"_qs);
        QVERIFY(shown(u"grammarDetailProgress-0"_qs));
        QVERIFY(!shown(u"grammarMarkDone-0"_qs));
        QCOMPARE(m_nav->store()->getList(GrammarController::completedTopics.key()), QStringList{u"noun_cases"_qs});
        QCOMPARE(item(u"grammarDetailBar-0"_qs)->width(), item(u"grammarDetailBar-0"_qs)->parentItem()->width());
    }

    // The speaker of an example reads its Ruzezon sentence.
    void speakExample()
    {
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, 1300, 3000));
        QTRY_VERIFY(shown(u"grammarExampleSpeak-0-0"_qs));
        m_nav->click(item(u"grammarExampleSpeak-0-0"_qs));
        QTRY_COMPARE(m_speech->spoken(), QStringList{m_controller->topicAt(0).examples().at(0).russian});
    }
    // Enter starts; B answers, showing B chosen and wrong, C right, A and D
    // muted, the right answer and the explanation; a tap then changes
    // nothing; Enter goes on to a judgement with two options only.
    void testByKeyboard()
    {
        QVERIFY(openTest(u"noun_cases"_qs));
        QVERIFY(shown(u"grammarTestStartView"_qs));
        QVERIFY(!shown(u"grammarTestExit"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(shown(u"grammarTestQuestionView"_qs));
        QCOMPARE(text(u"grammarTestProgressText"_qs), u"问题 1 / 40"_qs);
        QCOMPARE(text(u"grammarTestPercent"_qs), u"2%"_qs);
        QCOMPARE(text(u"grammarTestQuestion"_qs), u"第1题？"_qs);
        QCOMPARE((QStringList{look(0), look(1), look(2), look(3)}), (QStringList(4, u"idle"_qs)));
        QVERIFY(shown(u"grammarTestExit"_qs));

        m_nav->key(Qt::Key_B);
        QTRY_VERIFY(shown(u"grammarTestFeedback"_qs));
        QCOMPARE((QStringList{look(0), look(1), look(2), look(3)}),
                 (QStringList{u"disabled"_qs, u"wrong"_qs, u"revealed"_qs, u"disabled"_qs}));
        QCOMPARE(text(u"grammarFeedbackTitle"_qs), u"回答错误"_qs);
        QCOMPARE(text(u"grammarFeedbackAnswer"_qs), u"正确答案：C. 丙1"_qs);
        QCOMPARE(text(u"grammarFeedbackExplanation"_qs), u"丙是对的。"_qs);
        m_nav->click(item(u"grammarOption-2"_qs));
        m_nav->key(Qt::Key_A);
        QCOMPARE(m_test->selectedAnswerIndex(), 1);
        QCOMPARE(m_test->userAnswers(), QList<int>{1});

        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 2 / 40"_qs);
        QCOMPARE(text(u"grammarTestPercent"_qs), u"5%"_qs);
        QVERIFY(shown(u"grammarOption-1"_qs));
        QVERIFY(!item(u"grammarOption-2"_qs));
        QCOMPARE(text(u"grammarOptionText-0"_qs), u"正确"_qs);
        m_nav->key(Qt::Key_1);
        QTRY_COMPARE(text(u"grammarFeedbackTitle"_qs), u"回答正确！"_qs);
        QVERIFY(!shown(u"grammarFeedbackAnswer"_qs));
        QCOMPARE(look(0), u"correct"_qs);

        // An option reached by Tab answers on Enter; the next Enter goes on.
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 3 / 40"_qs);
        QVERIFY(m_nav->tabTo(u"grammarOption-2"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(look(2), u"wrong"_qs);
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 4 / 40"_qs);
    }

    // The 40th question's button reads "查看结果"; with 35 right the result
    // shows 87 %, "很好！" and the count; "重新测试", reached by Tab, starts over.
    void lastQuestionShowsResult()
    {
        m_test->startTest(u"noun_cases"_qs);
        for (int i = 0; i < 39; ++i) {
            const GrammarQuestion q = m_test->currentQuestion();
            m_test->submitAnswer(i < 34 ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size()));
            m_test->nextQuestion();
        }
        QVERIFY(openTest(u"noun_cases"_qs));
        QCOMPARE(text(u"grammarTestProgressText"_qs), u"问题 40 / 40"_qs);
        QCOMPARE(text(u"grammarTestPercent"_qs), u"100%"_qs);
        m_nav->click(item(u"grammarOption-0"_qs));
        QTRY_VERIFY(shown(u"grammarTestNext"_qs));
        QCOMPARE(item(u"grammarTestNext"_qs)->property("label").toString(), u"查看结果"_qs);
        m_nav->click(item(u"grammarTestNext"_qs));
        QTRY_VERIFY(shown(u"grammarTestResult"_qs));
        QVERIFY(!shown(u"grammarTestQuestionView"_qs));
        QCOMPARE(text(u"grammarResultPercent"_qs), u"87%"_qs);
        QCOMPARE(text(u"grammarResultGrade"_qs), u"很好！"_qs);
        QCOMPARE(text(u"grammarResultLine"_qs), u"答对 35 题，共 40 题"_qs);
        QVERIFY(m_test->isTestMode());
        QCOMPARE(m_controller->topicAt(0).progress(), 0.875);

        QVERIFY(m_nav->tabTo(u"grammarTestRestart"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 1 / 40"_qs);
        QVERIFY(m_test->userAnswers().isEmpty());
        // The hidden button keeps no focus: Enter now goes on, it does not start over.
        m_nav->key(Qt::Key_A);
        QTRY_VERIFY(m_test->showAnswerFeedback());
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 2 / 40"_qs);
    }

    // The home page's button opens on the first of the five comprehensive questions.
    void comprehensiveFromHome()
    {
        QVERIFY(openAt(u"/grammar"_qs, 1200));
        QTRY_VERIFY(shown(u"grammarTrainingButton"_qs));
        m_nav->click(item(u"grammarTrainingButton"_qs));
        QTRY_VERIFY(item(u"grammarTestPage"_qs));
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 1 / 5"_qs);
        QCOMPARE(text(u"grammarTestPercent"_qs), u"20%"_qs);
        QCOMPARE(m_test->currentQuestion().id, u"comp_1"_qs);
        QCOMPARE(m_nav->page()->property("topicId").toString(), u"noun_cases"_qs);
    }

    // "取消" keeps the question and its feedback, from the bar's button and
    // from Esc; leaving without the dialog keeps the test for its topic's
    // next visit; "确定" ends it and closes the page.
    void exitAndReturn()
    {
        answerFirst(u"noun_cases"_qs, 3);
        if (QTest::currentTestFailed())
            return;

        m_nav->click(item(u"grammarTestExit"_qs));
        QTRY_VERIFY(item(u"confirmDialogCancel"_qs));
        QCOMPARE(text(u"confirmDialogContent"_qs), u"确定要退出当前测试吗？测试进度将不会保存。"_qs);
        m_nav->click(item(u"confirmDialogCancel"_qs));
        QTRY_VERIFY(!item(u"confirmDialog"_qs));
        QVERIFY(shown(u"grammarTestFeedback"_qs));
        QCOMPARE(m_test->selectedAnswerIndex(), 3);

        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 2 / 40"_qs);
        // Esc asks with the same dialog; "取消" stays on the question.
        m_nav->key(Qt::Key_Escape);
        QTRY_VERIFY(item(u"confirmDialogCancel"_qs));
        QCOMPARE(text(u"confirmDialogContent"_qs), u"确定要退出当前测试吗？测试进度将不会保存。"_qs);
        m_nav->click(item(u"confirmDialogCancel"_qs));
        QTRY_VERIFY(!item(u"confirmDialog"_qs));
        QVERIFY(item(u"grammarTestPage"_qs));
        QCOMPARE(text(u"grammarTestProgressText"_qs), u"问题 2 / 40"_qs);

        // Left without the dialog, the test waits for its own topic's page.
        Navigation::instance().back();
        QTRY_VERIFY(item(u"grammarTopicList"_qs));
        m_nav->open(u"/grammarTest/noun_cases"_qs);
        QTRY_VERIFY(item(u"grammarTestPage"_qs));
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 2 / 40"_qs);

        m_nav->click(item(u"grammarTestExit"_qs));
        QTRY_VERIFY(item(u"confirmDialogConfirm"_qs));
        m_nav->click(item(u"confirmDialogConfirm"_qs));
        QTRY_VERIFY(item(u"grammarTopicList"_qs));
        QVERIFY(!m_test->isTestMode());
        m_nav->open(u"/grammarTest/tenses"_qs);
        QTRY_VERIFY(item(u"grammarTestPage"_qs));
        QTRY_VERIFY(shown(u"grammarTestStartView"_qs));
    }

    // Another topic's page starts fresh from its own start view, and its
    // test is drawn for that topic.
    void anotherTopicStartsFresh()
    {
        answerFirst(u"noun_cases"_qs, 0);
        if (QTest::currentTestFailed())
            return;
        Navigation::instance().back();
        QTRY_VERIFY(item(u"grammarTopicList"_qs));

        m_nav->open(u"/grammarTest/tenses"_qs);
        QTRY_VERIFY(item(u"grammarTestPage"_qs));
        QTRY_VERIFY(shown(u"grammarTestStartView"_qs));
        QVERIFY(!shown(u"grammarTestExit"_qs));
        QVERIFY(!m_test->isTestMode());
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(shown(u"grammarTestQuestionView"_qs));
        QCOMPARE(text(u"grammarTestProgressText"_qs), u"问题 1 / 40"_qs);
        QCOMPARE(m_test->currentQuestion().topicId, u"tenses"_qs);
    }

    // The comprehensive test by keys to its result: Esc there leaves at
    // once, and the detail page's test button then opens its topic's start
    // view, not the old result.
    void comprehensiveResultStaysBehind()
    {
        QVERIFY(openAt(u"/grammar"_qs, 1200));
        QTRY_VERIFY(shown(u"grammarTrainingButton"_qs));
        m_nav->click(item(u"grammarTrainingButton"_qs));
        QTRY_COMPARE(text(u"grammarTestProgressText"_qs), u"问题 1 / 5"_qs);
        for (int i = 0; i < 5; ++i) {
            QTRY_VERIFY(shown(u"grammarOption-0"_qs));
            m_nav->key(Qt::Key_A);
            QTRY_VERIFY(shown(u"grammarTestNext"_qs));
            m_nav->key(Qt::Key_Return);
        }
        QTRY_VERIFY(shown(u"grammarTestResult"_qs));
        m_nav->key(Qt::Key_Escape);
        QTRY_VERIFY(item(u"grammarTopicList"_qs));
        QVERIFY(!item(u"confirmDialog"_qs));

        m_nav->open(u"/grammarDetail/tenses"_qs);
        QTRY_VERIFY(shown(u"grammarDetailTest"_qs));
        m_nav->click(item(u"grammarDetailTest"_qs));
        QTRY_VERIFY(item(u"grammarTestPage"_qs));
        QTRY_VERIFY(shown(u"grammarTestStartView"_qs));
        QVERIFY(!shown(u"grammarTestResult"_qs));
        QCOMPARE(m_nav->page()->property("topicId").toString(), u"tenses"_qs);
    }

    // A topic without a single question shows the empty state, not a test.
    void topicWithoutQuestions()
    {
        m_test->setTestAssembler([](const QString &) { return QList<GrammarQuestion>(); });
        QVERIFY(openTest(u"noun_cases"_qs));
        m_nav->click(item(u"grammarTestStart"_qs));
        QTRY_VERIFY(shown(u"grammarTestEmpty"_qs));
        QVERIFY(!shown(u"grammarTestQuestionView"_qs));
        QVERIFY(!shown(u"grammarTestResult"_qs));
        m_nav->click(item(u"grammarTestEmptyBack"_qs));
        QTRY_VERIFY(item(u"grammarTopicList"_qs));
        QVERIFY(!m_test->isTestMode());
    }
};

QY_REGISTER_TEST(TestGrammarPages);
#include "tst_grammar_pages.moc"
