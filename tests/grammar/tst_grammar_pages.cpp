#include "../navigation/navigation_fixture.h"
#include "base/sp_service.h"
#include "framework/registry.h"
#include "modules/grammar/grammar_controller.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The grammar home and detail pages on the real window: the layouts by
// width, the search dialog, opening a filtered card, paging and completing.
class TestGrammarPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;
    QPointer<GrammarController> m_controller;
    QStringList m_spoken;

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
    int detailIndex() const { return m_nav->page()->property("currentIndex").toInt(); }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
        m_spoken.clear();
        m_controller = new GrammarController([this](const QString &text, const QString &) { m_spoken.append(text); });
        Registry::instance().put<GrammarController>(m_controller.data());
    }
    void cleanup()
    {
        Registry::instance().remove<GrammarController>();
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
        QCOMPARE(title(), u"1/65 名词格变"_qs);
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
        QCOMPARE(m_nav->store()->getList(GrammarController::completedKey), QStringList{u"noun_cases"_qs});
        QCOMPARE(item(u"grammarDetailBar-0"_qs)->width(), item(u"grammarDetailBar-0"_qs)->parentItem()->width());
    }

    // The speaker of an example reads its Ruzezon sentence.
    void speakExample()
    {
        QVERIFY(openAt(u"/grammarDetail/noun_cases"_qs, 1300, 3000));
        QTRY_VERIFY(shown(u"grammarExampleSpeak-0-0"_qs));
        m_nav->click(item(u"grammarExampleSpeak-0-0"_qs));
        QTRY_COMPARE(m_spoken, QStringList{m_controller->topicAt(0).examples().at(0).russian});
    }
};

QY_REGISTER_TEST(TestGrammarPages);
#include "tst_grammar_pages.moc"
