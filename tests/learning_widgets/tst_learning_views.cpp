/*
 * Builds small QML windows around the empty page, the mode tabs, the tips list and the sentence
 * exercise, then reads item properties and taps through them. Items are looked up by object name,
 * so the names in the QML are part of what is tested. Callbacks either note their name in the
 * window's `calls` list or store a result in a window property. The design fixture has to be
 * running before a window is made, and a fake clock is used just where the exercise waits before
 * reporting.
 */
#include "../design/design_fixture.h"
#include "../design/qml_window.h"
#include "design/design_tokens.h"
#include "domain/learning/empty_state_type.h"
#include "domain/learning/learning_models.h"
#include "fake_clock.h"
#include "learning_widgets_fixture.h"
#include "test_support.h"

#include <QTest>

using namespace LearningWidgets;

namespace {
// Returns null for a name that is not in the window, which lets modeTabs() assert that an item is
// absent. With several matches the first one is taken.
QQuickItem *itemIn(const QmlWindow &w, const char *name)
{
    const QList<QQuickItem *> found = QmlWindow::itemsNamed(w.window()->contentItem(), QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.first();
}

// A missing item yields a marker text instead of a null access, so the comparison fails with a
// readable message.
QString textOf(const QmlWindow &w, const char *name)
{
    auto *item = w.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// The empty page of the learning modes, the mode tabs and the sentence
// exercise view, offscreen and without a QML warning.
class TestLearningViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesignFixture> m_design;

private Q_SLOTS:
    // Runs anew for each data row, and the warning rule has to be set again each time because it
    // ends with the test function.
    void init()
    {
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_design = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_design->start(false));
    }
    void cleanup() { m_design.reset(); }

    // The primary button belongs to `completed` and `noContent`, the back button to `noContent`
    // and `noReview`. The target button needs its callback and a type other than `noReview`: the
    // last row passes the callback and still expects the back button alone.
    void emptyStateButtons_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<QStringList>("shown");
        const QString primary = u"emptyStatePrimaryButton"_qs, target = u"emptyStateTargetButton"_qs,
                      back = u"emptyStateBackButton"_qs;
        QTest::addRow("completed") << QByteArray("completed") << false << QStringList{primary};
        QTest::addRow("completed, target") << QByteArray("completed") << true << QStringList{primary, target};
        QTest::addRow("no content") << QByteArray("noContent") << false << QStringList{primary, back};
        QTest::addRow("no content, target") << QByteArray("noContent") << true << QStringList{primary, target, back};
        QTest::addRow("no review, target given") << QByteArray("noReview") << true << QStringList{back};
    }
    void emptyStateButtons()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, withTarget);
        QFETCH(QStringList, shown);
        // Without a target the onAdjustTarget line is left out altogether, so the page sees a
        // callback that was not set rather than an empty one.
        QmlWindow w("import Queyan.Domain.Learning\nimport Queyan.TraditionalLearning\nWindow {\n    width: 700; height: 900\n" + recorder
                    + "    LearningEmptyState {\n        anchors.fill: parent\n        type: '" + type
                    + "'\n        onReturn: () => note('return')\n"
                    + (withTarget ? "        onAdjustTarget: () => note('target')\n" : "") + "    }\n}\n");
        QVERIFY(w.ok());
        QStringList calls;
        // Tapping follows this order, and so do the expected calls: for "no content, target" they
        // are return, target, return.
        for (const char *name : {"emptyStatePrimaryButton", "emptyStateTargetButton", "emptyStateBackButton"}) {
            auto *button = w.find(name);
            // Hidden buttons must still be found; visibility is compared separately.
            QVERIFY(button);
            const bool visible = shown.contains(QString::fromLatin1(name));
            QCOMPARE(button->isVisible(), visible);
            if (visible) {
                QVERIFY(tapIn(button));
                // The primary and the back button share onReturn, so both are expected to note the
                // same name.
                calls.append(QString::fromLatin1(name) == u"emptyStateTargetButton" ? u"target"_qs : u"return"_qs);
            }
        }
        QCOMPARE(w.property("calls").toStringList(), calls);
    }

    // `inputs` is pasted into the QML as property bindings separated by semicolons. The first two
    // rows differ in one word of the subtitle, which follows isReviewMode; leaving it out counts
    // as not reviewing.
    void emptyStateTexts_data()
    {
        QTest::addColumn<QByteArray>("inputs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("primaryLabel");
        QTest::addRow("completed review") << QByteArray("type: 'completed'; isReviewMode: true")
                                          << u"🎉 学习完成！"_qs
                                          << u"恭喜你完成了本次复习！\n\n继续保持，可以进行复习巩固记忆哦~"_qs
                                          << u"celebration"_qs << u"返回学习计划"_qs;
        QTest::addRow("completed new") << QByteArray("type: 'completed'")
                                       << u"🎉 学习完成！"_qs
                                       << u"恭喜你完成了本次学习！\n\n继续保持，可以进行复习巩固记忆哦~"_qs
                                       << u"celebration"_qs << u"返回学习计划"_qs;
        // An icon given without any other text or colour is ignored: 'star' goes in and the type's
        // own menu_book is expected.
        QTest::addRow("no content, icon alone kept default")
            << QByteArray("type: 'noContent'; icon: 'star'")
            << u"📚 暂无学习内容"_qs << u"当前词书暂时没有新的学习内容\n\n你可以学习其它词书，或者复习已学内容"_qs
            << u"menu_book"_qs << u"返回学习计划"_qs;
        // The same 'star' is used once title, subtitle, colours and button text are given along
        // with it.
        QTest::addRow("no review, everything given")
            << QByteArray("type: 'noReview'; title: 'T'; subtitle: 'S'; icon: 'star'; "
                          "gradientColors: ['red', 'blue']; primaryButtonText: 'P'")
            << u"T"_qs << u"S"_qs << u"star"_qs << u"P"_qs;
    }
    void emptyStateTexts()
    {
        QFETCH(QByteArray, inputs);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        QFETCH(QString, primaryLabel);
        QmlWindow w("import Queyan.Domain.Learning\nWindow {\n    width: 500; height: 800\n"
                    "    LearningEmptyState { anchors.fill: parent; onReturn: () => 0; " + inputs + " }\n}\n");
        QVERIFY(w.ok());
        QCOMPARE(textOf(w, "emptyStateTitle"), title);
        QCOMPARE(textOf(w, "emptyStateSubtitle"), subtitle);
        // The icon is identified by its `name` property, not by a text, so textOf() does not fit
        // here.
        QCOMPARE(w.find("emptyStateIcon")->property("name").toString(), icon);
        QCOMPARE(textOf(w, "emptyStatePrimaryLabel"), primaryLabel);
    }

    // text() puts the type name in front, name() gives the bare value, which is also the form the
    // QML strings in the tests above use for `type`.
    void emptyStateTypeText()
    {
        QCOMPARE(EmptyStateType::text(EmptyStateType::completed), u"EmptyStateType.completed"_qs);
        QCOMPARE(EmptyStateType::text(EmptyStateType::noReview), u"EmptyStateType.noReview"_qs);
        QCOMPARE(EmptyStateType::name(EmptyStateType::noContent), u"noContent"_qs);
    }

    // Every tap calls back, the selected tab too; keys name the first tabs.
    void modeTabs()
    {
        // Two keys for four tabs: the keys replace the object names of tabs 0 and 1, while tabs 2
        // and 3 keep the default name made of "modeTab" and the index.
        QmlWindow w("import Queyan.Vocabulary\nWindow {\n    width: 600; height: 300\n" + recorder
                    + "    LearningModeTabs { width: parent.width; currentMode: 2; tabKeys: ['guideA', 'guideB']\n"
                      "        onModeChanged: mode => note('mode ' + mode) }\n}\n");
        QVERIFY(w.ok());
        QVERIFY(itemIn(w, "guideA") && itemIn(w, "guideB"));
        // A keyed tab must not answer to its default name as well.
        QVERIFY(!itemIn(w, "modeTab0") && !itemIn(w, "modeTab1"));
        QVERIFY(itemIn(w, "modeTab2") && itemIn(w, "modeTab3"));
        QVERIFY(tapIn(itemIn(w, "modeTab2")));
        QVERIFY(tapIn(itemIn(w, "guideA")));
        QCOMPARE(w.property("calls").toStringList(), (QStringList{u"mode 2"_qs, u"mode 0"_qs}));
        // Tab 2 is still selected after tab 0 was tapped. The tap only reports the mode; the
        // selection follows currentMode, which the owner has to change, and this window's callback
        // just notes the call.
        QCOMPARE(itemIn(w, "modeTab2")->property("selected").toBool(), true);
    }

    // The accent follows the row's index alone, six steps round; an empty
    // list leaves the header.
    void learningTips()
    {
        // The same tip is used seven times, so a difference in accent can come from the row's
        // position alone.
        QmlWindow w("import Queyan.Feeds\nWindow {\n    width: 400; height: 900\n"
                    "    readonly property var tip: ({ title: 'T', content: 'C', icon: 'schedule' })\n"
                    "    Column { width: parent.width\n"
                    "        LearningTips { objectName: 'seven'; width: parent.width; tips: [tip, tip, tip, tip, tip, tip, tip] }\n"
                    "        LearningTips { objectName: 'none'; width: parent.width; tips: [] } }\n}\n");
        QVERIFY(w.ok());
        const QList<QQuickItem *> rows = QmlWindow::itemsNamed(w.find("seven"), u"learningTipRow"_qs);
        // Checked before the loop, which reads `expected` at the same index and holds exactly
        // seven entries.
        QCOMPARE(rows.size(), 7);
        const QColor primary = DesignTokens::primary();
        const QColor secondary = DesignTokens::secondary();
        // Primary and secondary alternate while the opacity falls from full to 0.9 to 0.85. Row 6
        // is 6 mod 6 = 0 and starts again with the full primary colour.
        const QList<QColor> expected{primary, secondary, DesignTokens::withOpacity(primary, 0.9),
                                     DesignTokens::withOpacity(secondary, 0.9), DesignTokens::withOpacity(primary, 0.85),
                                     DesignTokens::withOpacity(secondary, 0.85), primary};
        // rgba() keeps the alpha in the comparison; without it rows 0, 2 and 4 would look alike.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->property("accent").value<QColor>().rgba(), expected.at(i).rgba());
        QCOMPARE(QmlWindow::itemsNamed(rows.first(), u"learningTipContent"_qs).first()->property("maximumLineCount").toInt(), 3);
        // The search starts at the empty list's own item, so the seven rows of the other list are
        // not found.
        QVERIFY(QmlWindow::itemsNamed(w.find("none"), u"learningTipRow"_qs).isEmpty());
    }

    // The exercise view: a chip tap fills a slot, the check reports through
    // the callback once, with the checked flag shown on the button.
    void sentenceView()
    {
        // Created ahead of the window so that it outlives it; the exercise's wait before the
        // report is stepped through by hand below.
        FakeClock clock;
        QmlWindow w("import Queyan.Domain.Learning\nimport Queyan.TraditionalLearning\nWindow {\n    width: 700; height: 900\n" + recorder
                    + "    property var result: null\n"
                      "    SentenceReconstructionWidget {\n        anchors.fill: parent\n"
                      "        sentenceData: ({ id: 'reconstruction_1', originalSentence: 'Он любит чай', translation: '他喜欢茶',\n"
                      "            type: 'reconstruction', blankIndices: [], words: [\n"
                      "                { text: 'Он', originalIndex: 0, isBlank: false },\n"
                      "                { text: 'любит', originalIndex: 1, isBlank: false },\n"
                      "                { text: 'чай', originalIndex: 2, isBlank: false }] })\n"
                      "        onCompleted: r => { note('completed'); result = r }\n"
                      "        onPlayAudio: () => note('audio')\n    }\n}\n");
        QVERIFY(w.ok());
        QCOMPARE(textOf(w, "exerciseKind"), u"句子重组"_qs);
        QCOMPARE(textOf(w, "sentenceTranslation"), u"他喜欢茶"_qs);
        auto *button = w.find("sentenceActionButton");
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        // Taking the first chip moves the others up, so bankWord0 names a new word each time round
        // and must be looked up again. The lookup is polled because the chips may be rebuilt after
        // a tap. The order of the bank is not known here, so the test does not say whether the
        // answer is right.
        for (int i = 0; i < 3; ++i) {
            QQuickItem *chip = nullptr;
            QTRY_VERIFY((chip = itemIn(w, "bankWord0")));
            w.click(chip);
        }
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(button->property("text").toString(), u"检查答案"_qs);
        // The first click checks and turns the label into "继续" at once; the second click, on the
        // same button, reports.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(button->property("text").toString(), u"继续"_qs);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        // Goes past the wait that would have reported by itself. The list below must still hold a
        // single 'completed', so the early report has to cancel or outlast the timed one.
        clock.advance(3000);
        QVERIFY(QMetaObject::invokeMethod(w.find("sentenceAudioButton"), "tapped"));
        QCOMPARE(w.property("calls").toStringList(), (QStringList{u"completed"_qs, u"audio"_qs}));
        // The callback's argument must reach QML as the C++ value type, not as a plain JavaScript
        // object, so that C++ code can read it back.
        QCOMPARE(w.property("result").metaType(), QMetaType::fromType<SentenceReconstructionResult>());
    }
};

QY_REGISTER_TEST(TestLearningViews);
#include "tst_learning_views.moc"
