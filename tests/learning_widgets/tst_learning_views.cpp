/*
 * Builds small QML windows from source text, acts on the learning components in them by tap, click
 * or key, and compares what they show and report. Callbacks append to the window's "calls" list
 * through note(), so one comparison checks which callbacks ran, how often and in what order. Other
 * results are read as properties of items found by object name. init() starts a design fixture
 * before each test, and the windows are locals of the tests, so they are gone before cleanup()
 * drops it.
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
// The first item of that name under the window's content, or null when there is none; modeTabs()
// relies on the null to show that a name is not used.
QQuickItem *itemIn(const QmlWindow &w, const char *name)
{
    const QList<QQuickItem *> found = QmlWindow::itemsNamed(w.window()->contentItem(), QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.first();
}

QString textOf(const QmlWindow &w, const char *name)
{
    auto *item = w.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// The empty page of the learning modes, the mode tabs, the answer option and
// the sentence exercise view, offscreen and without a QML warning.
class TestLearningViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesignFixture> m_design;

private Q_SLOTS:
    void init()
    {
        // Set before the fixture starts, so that a warning raised during its start fails the test
        // too.
        QTest::failOnWarning(TestSupport::anyOwnWarning());
        m_design = std::make_unique<DesignFixture>(QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(m_design->start(false));
    }
    void cleanup() { m_design.reset(); }

    // The target button needs both a callback and a type that offers it: "noReview" shows only the
    // way back even when a target callback is given.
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
    // The expected calls are gathered while the buttons are visited, then compared in one go. For
    // "noContent" with a target they are return, target, return.
    void emptyStateButtons()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, withTarget);
        QFETCH(QStringList, shown);
        // The target handler is written into the source only when the row asks for it, since the
        // button's presence hangs on the callback being given.
        QmlWindow w("import Queyan.Domain.Learning\nimport Queyan.TraditionalLearning\nWindow {\n    width: 700; height: 900\n" + recorder
                    + "    LearningEmptyState {\n        anchors.fill: parent\n        type: '" + type
                    + "'\n        onReturn: () => note('return')\n"
                    + (withTarget ? "        onAdjustTarget: () => note('target')\n" : "") + "    }\n}\n");
        QVERIFY(w.ok());
        QStringList calls;
        for (const char *name : {"emptyStatePrimaryButton", "emptyStateTargetButton", "emptyStateBackButton"}) {
            auto *button = w.find(name);
            // A button that is not offered still exists and is merely invisible, so finding it
            // must succeed in every row.
            QVERIFY(button);
            const bool visible = shown.contains(QString::fromLatin1(name));
            QCOMPARE(button->isVisible(), visible);
            // tapIn() invokes the signal directly and would reach a hidden button as well, so
            // visibility has to decide here.
            if (visible) {
                QVERIFY(tapIn(button));
                // The primary and the back button both report through onReturn; only the target
                // button has a callback of its own.
                calls.append(QString::fromLatin1(name) == u"emptyStateTargetButton" ? u"target"_qs : u"return"_qs);
            }
        }
        QCOMPARE(w.property("calls").toStringList(), calls);
    }

    void emptyStateTexts_data()
    {
        QTest::addColumn<QByteArray>("inputs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("primaryLabel");
        // Review mode changes one word of the subtitle, "复习" for "学习"; title, icon and button
        // label stay as in the next row.
        QTest::addRow("completed review") << QByteArray("type: 'completed'; isReviewMode: true")
                                          << u"🎉 学习完成！"_qs
                                          << u"恭喜你完成了本次复习！\n\n继续保持，可以进行复习巩固记忆哦~"_qs
                                          << u"celebration"_qs << u"返回学习计划"_qs;
        QTest::addRow("completed new") << QByteArray("type: 'completed'")
                                       << u"🎉 学习完成！"_qs
                                       << u"恭喜你完成了本次学习！\n\n继续保持，可以进行复习巩固记忆哦~"_qs
                                       << u"celebration"_qs << u"返回学习计划"_qs;
        // An icon given without the other texts is passed over: "star" goes in and the type's own
        // "menu_book" is drawn. The next row gives everything, and there "star" is used.
        QTest::addRow("no content, icon alone kept default")
            << QByteArray("type: 'noContent'; icon: 'star'")
            << u"📚 暂无学习内容"_qs << u"当前词书暂时没有新的学习内容\n\n你可以学习其它词书，或者复习已学内容"_qs
            << u"menu_book"_qs << u"返回学习计划"_qs;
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
        // The inputs are pasted in as QML source, so a row separates its properties with
        // semicolons.
        QmlWindow w("import Queyan.Domain.Learning\nWindow {\n    width: 500; height: 800\n"
                    "    LearningEmptyState { anchors.fill: parent; onReturn: () => 0; " + inputs + " }\n}\n");
        QVERIFY(w.ok());
        QCOMPARE(textOf(w, "emptyStateTitle"), title);
        QCOMPARE(textOf(w, "emptyStateSubtitle"), subtitle);
        QCOMPARE(w.find("emptyStateIcon")->property("name").toString(), icon);
        QCOMPARE(textOf(w, "emptyStatePrimaryLabel"), primaryLabel);
    }

    // text() puts the type's name in front, while name() gives the bare word, the form the QML
    // "type" property takes in the tests above.
    void emptyStateTypeText()
    {
        QCOMPARE(EmptyStateType::text(EmptyStateType::completed), u"EmptyStateType.completed"_qs);
        QCOMPARE(EmptyStateType::text(EmptyStateType::noReview), u"EmptyStateType.noReview"_qs);
        QCOMPARE(EmptyStateType::name(EmptyStateType::noContent), u"noContent"_qs);
    }

    // Every tap calls back, the selected tab too; keys name the first tabs.
    void modeTabs()
    {
        // Two keys are given for the tabs, so the first two take those names and the later ones
        // keep "modeTab" plus their index. Mode 2 starts as the selected one.
        QmlWindow w("import Queyan.Vocabulary\nWindow {\n    width: 600; height: 300\n" + recorder
                    + "    LearningModeTabs { width: parent.width; currentMode: 2; tabKeys: ['guideA', 'guideB']\n"
                      "        onModeChanged: mode => note('mode ' + mode) }\n}\n");
        QVERIFY(w.ok());
        QVERIFY(itemIn(w, "guideA") && itemIn(w, "guideB"));
        // A key replaces the default name; it is not added beside it.
        QVERIFY(!itemIn(w, "modeTab0") && !itemIn(w, "modeTab1"));
        QVERIFY(itemIn(w, "modeTab2") && itemIn(w, "modeTab3"));
        QVERIFY(tapIn(itemIn(w, "modeTab2")));
        QVERIFY(tapIn(itemIn(w, "guideA")));
        // The tab already selected reports its tap too, and "guideA" reports mode 0: a key changes
        // the name, not the mode.
        QCOMPARE(w.property("calls").toStringList(), (QStringList{u"mode 2"_qs, u"mode 0"_qs}));
        // The window's handler only notes the tap and leaves currentMode at 2, so the mark stays
        // there even after the tap on "guideA".
        QCOMPARE(itemIn(w, "modeTab2")->property("selected").toBool(), true);
    }

    // The accent follows the row's index alone, six steps round; an empty
    // list leaves the header.
    void learningTips()
    {
        // All seven rows share one tip, so a difference in accent can come only from the index.
        QmlWindow w("import Queyan.Feeds\nWindow {\n    width: 400; height: 900\n"
                    "    readonly property var tip: ({ title: 'T', content: 'C', icon: 'schedule' })\n"
                    "    Column { width: parent.width\n"
                    "        LearningTips { objectName: 'seven'; width: parent.width; tips: [tip, tip, tip, tip, tip, tip, tip] }\n"
                    "        LearningTips { objectName: 'none'; width: parent.width; tips: [] } }\n}\n");
        QVERIFY(w.ok());
        const QList<QQuickItem *> rows = QmlWindow::itemsNamed(w.find("seven"), u"learningTipRow"_qs);
        QCOMPARE(rows.size(), 7);
        const QColor primary = DesignTokens::primary();
        const QColor secondary = DesignTokens::secondary();
        // Primary and secondary alternate, at full strength, then 0.9, then 0.85. The seventh row
        // has index 6, and 6 % 6 = 0 brings back plain primary.
        const QList<QColor> expected{primary, secondary, DesignTokens::withOpacity(primary, 0.9),
                                     DesignTokens::withOpacity(secondary, 0.9), DesignTokens::withOpacity(primary, 0.85),
                                     DesignTokens::withOpacity(secondary, 0.85), primary};
        // Compared as 8-bit RGBA, so tiny differences in how a colour stores its opacity do not
        // count.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->property("accent").value<QColor>().rgba(), expected.at(i).rgba());
        QCOMPARE(QmlWindow::itemsNamed(rows.first(), u"learningTipContent"_qs).first()->property("maximumLineCount").toInt(), 3);
        QVERIFY(QmlWindow::itemsNamed(w.find("none"), u"learningTipRow"_qs).isEmpty());
    }

    // The answer option's six looks follow from picked, right and judged (the
    // right one is C): the colour each look draws in, its mark, its dimming,
    // and whether it still takes a tap.
    void answerOptionLooks_data()
    {
        // The index of the picked option, -1 for none. The looks are listed by position, and index
        // 2 is the right answer in every row.
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<QStringList>("looks");
        QTest::addRow("nothing picked") << -1 << false << QStringList{u"idle"_qs, u"idle"_qs, u"idle"_qs, u"idle"_qs};
        QTest::addRow("picked, not judged yet")
            << 1 << false << QStringList{u"idle"_qs, u"selected"_qs, u"idle"_qs, u"idle"_qs};
        QTest::addRow("right picked")
            << 2 << true << QStringList{u"disabled"_qs, u"disabled"_qs, u"correct"_qs, u"disabled"_qs};
        // Option 0 was picked and is wrong, option 2 is revealed as the right one, and the two
        // left over are disabled.
        QTest::addRow("wrong picked")
            << 0 << true << QStringList{u"wrong"_qs, u"disabled"_qs, u"revealed"_qs, u"disabled"_qs};
        QTest::addRow("judged without a pick")
            << -1 << true << QStringList{u"disabled"_qs, u"disabled"_qs, u"revealed"_qs, u"disabled"_qs};
    }
    void answerOptionLooks()
    {
        QFETCH(int, picked);
        QFETCH(bool, judged);
        QFETCH(QStringList, looks);
        // The three colours are chosen to differ, so a tone read back tells which of them the
        // option used.
        QmlWindow w("import Queyan.Domain.Learning\nWindow {\n    width: 500; height: 600\n" + recorder
                    + "    Column { width: parent.width\n        Repeater { model: ['甲', '乙', '丙', '丁']\n"
                      "            AnswerOption { required property int index; required property string modelData\n"
                      "                objectName: 'option' + index; width: parent.width\n"
                      "                position: index; text: modelData; picked: index === "
                    + QByteArray::number(picked) + "; isAnswer: index === 2; judged: " + (judged ? "true" : "false")
                    + "\n                rightColor: 'green'; wrongColor: 'red'; pickColor: 'blue'; disabledOpacity: 0.5\n"
                      "                onChosen: note('chosen ' + index) } } }\n}\n");
        QVERIFY(w.ok());
        // The name "green" is the darker SVG colour, not Qt::green, so it is built from the same
        // string the QML uses. A disabled option keeps the pick colour and is told apart by its
        // opacity.
        const QHash<QString, QColor> tones{{u"idle"_qs, Qt::blue}, {u"selected"_qs, Qt::blue},
            {u"disabled"_qs, Qt::blue}, {u"correct"_qs, QColor(u"green"_qs)}, {u"revealed"_qs, QColor(u"green"_qs)},
            {u"wrong"_qs, Qt::red}};
        // Only these three looks draw a mark; a look missing from the table must have its mark
        // hidden.
        const QHash<QString, QString> marks{{u"correct"_qs, u"check_circle"_qs}, {u"wrong"_qs, u"cancel"_qs},
            {u"revealed"_qs, u"check_circle_outline"_qs}};
        for (int i = 0; i < 4; ++i) {
            QQuickItem *option = itemIn(w, QByteArray("option" + QByteArray::number(i)).constData());
            QVERIFY(option);
            const QString look = looks.at(i);
            QCOMPARE(option->property("look").toString(), look);
            QCOMPARE(option->property("tone").value<QColor>(), tones.value(look));
            // "marked" is wider than the drawn mark: a selected option is marked, yet shows no
            // icon until it is judged.
            QCOMPARE(option->property("marked").toBool(), look != u"idle" && look != u"disabled");
            QCOMPARE(option->opacity(), look == u"disabled" ? 0.5 : 1.0);
            QCOMPARE(option->property("enabled").toBool(), !judged);
            // value(0) gives null for an empty list, so a missing mark fails the check below and
            // does not crash.
            QQuickItem *mark = QmlWindow::itemsNamed(option, u"optionMark"_qs).value(0);
            QVERIFY(mark);
            QCOMPARE(mark->isVisible(), marks.contains(look));
            if (marks.contains(look))
                QCOMPARE(mark->property("name").toString(), marks.value(look));
            // The letter follows from the position: 'A' + 2 gives C for the right answer.
            QCOMPARE(QmlWindow::itemsNamed(option, u"optionLetter"_qs).value(0)->property("text").toString(),
                     QString(QChar(u'A' + i)));
            // Clicked in judged rows too, so the list at the end shows that they stay silent. The
            // picked option is fixed in the source, so a click does not alter the looks of the
            // options still to come.
            w.click(option);
        }
        // Only an option not judged yet answers a tap.
        const QStringList taps{u"chosen 0"_qs, u"chosen 1"_qs, u"chosen 2"_qs, u"chosen 3"_qs};
        QCOMPARE(w.property("calls").toStringList(), judged ? QStringList{} : taps);
    }

    // A–D and 1–4 pick by position, Enter picks the focused option; no key
    // past the fourth, none once judged, while hidden or with its keys off.
    void answerOptionKeys()
    {
        // Five options, one more than there are keys for. keysEnabled is tied to keysOn for option
        // 0 alone; the others keep their keys throughout.
        QmlWindow w("import Queyan.Domain.Learning\nWindow {\n    id: root\n    width: 500; height: 700\n" + recorder
                    + "    property bool judged: false\n    property bool keysOn: true\n    property bool shown: true\n"
                      "    Column { width: parent.width; visible: root.shown\n"
                      "        Repeater { model: 5\n"
                      "            AnswerOption { required property int index\n"
                      "                objectName: 'option' + index; width: parent.width\n"
                      "                position: index; text: '选项'; judged: root.judged; keysEnabled: index > 0 || root.keysOn\n"
                      "                onChosen: note(String(index)) } } }\n}\n");
        QVERIFY(w.ok());
        QQuickWindow *window = w.window();
        // The key events need an active window, so the test waits for it before sending the first
        // one.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Sends the keys, takes the calls they caused and empties the list, so each check below
        // sees only its own keys.
        const auto press = [&](std::initializer_list<Qt::Key> keys) {
            for (Qt::Key key : keys)
                QTest::keyClick(window, key);
            const QStringList calls = w.property("calls").toStringList();
            window->setProperty("calls", QStringList{});
            return calls;
        };
        // Letters and digits are mixed: A and 1 both pick 0, 2 picks 1, C picks 2, and 4 and D
        // both pick 3.
        QCOMPARE(press({Qt::Key_A, Qt::Key_2, Qt::Key_C, Qt::Key_4, Qt::Key_1, Qt::Key_D}),
                 (QStringList{u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"0"_qs, u"3"_qs}));
        // The fifth option exists and is enabled, so silence here means that E and 5 are bound to
        // nothing.
        QCOMPARE(press({Qt::Key_E, Qt::Key_5}), QStringList{});

        QQuickItem *second = itemIn(w, "option1");
        // Return and Space carry no position, so they need a focused option; both must then pick
        // index 1.
        second->forceActiveFocus();
        QCOMPARE(press({Qt::Key_Return, Qt::Key_Space}), (QStringList{u"1"_qs, u"1"_qs}));

        window->setProperty("keysOn", false);
        // A belongs to option 0, whose keys are now off; B still picks option 1, so the switch
        // works for each option by itself.
        QCOMPARE(press({Qt::Key_A, Qt::Key_B}), QStringList{u"1"_qs});
        // Hides the column around the options, not the options themselves; being invisible through
        // a parent must silence the keys too.
        window->setProperty("shown", false);
        QCOMPARE(press({Qt::Key_B, Qt::Key_3}), QStringList{});
        // Shown again before judging, so that being hidden cannot be the reason for the silence
        // below.
        window->setProperty("shown", true);
        window->setProperty("judged", true);
        QCOMPARE(press({Qt::Key_B, Qt::Key_3, Qt::Key_Return}), QStringList{});
    }

    // The exercise view: a chip tap fills a slot, the check reports through
    // the callback once, with the checked flag shown on the button.
    void sentenceView()
    {
        // Declared before the window, so the clock is still there while the window is torn down.
        FakeClock clock;
        // Three words and no blanks: each word has to be placed before the answer can be checked.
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
        // With the slots still empty there is nothing to check, so the button must start disabled.
        QVERIFY(!button->isEnabled());
        for (int i = 0; i < 3; ++i) {
            QQuickItem *chip = nullptr;
            // The name is looked up anew each turn, because the words left in the bank move up and
            // the next one becomes "bankWord0". The words go in as the bank offers them; whether
            // the sentence comes out right is not checked.
            QTRY_VERIFY((chip = itemIn(w, "bankWord0")));
            w.click(chip);
        }
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(button->property("text").toString(), u"检查答案"_qs);
        // The button's signal is invoked directly, without a pointer; its text must have changed
        // by the time the call returns.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(button->property("text").toString(), u"继续"_qs);
        // The second press meets the checked state and must not report the result again.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        // Moves virtual time on three seconds, so a late report driven by the clock would appear
        // before the calls are read.
        clock.advance(3000);
        QVERIFY(QMetaObject::invokeMethod(w.find("sentenceAudioButton"), "tapped"));
        // Two presses of the button, yet one "completed"; the audio tap adds its own entry after
        // it.
        QCOMPARE(w.property("calls").toStringList(), (QStringList{u"completed"_qs, u"audio"_qs}));
        // The callback hands over the C++ result type itself, not a plain JavaScript object with
        // the same fields.
        QCOMPARE(w.property("result").metaType(), QMetaType::fromType<SentenceReconstructionResult>());
    }
};

QY_REGISTER_TEST(TestLearningViews);
#include "tst_learning_views.moc"
