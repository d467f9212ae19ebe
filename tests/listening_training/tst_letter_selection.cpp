/*
 * Checks the letter-tile input at three levels: LetterSelection over a running session, the
 * shuffling in LetterTiles, and the QML items offscreen. Selection and controller work in both
 * directions: taking or freeing a tile rewrites the controller's current answer, and a retry or a
 * new question in the controller deals the tiles anew. A selection gets its random source before
 * its controller, because the tiles are already dealt once the controller is attached. Since the
 * deal is shuffled, tests compare sorted letters or read the dealt order first.
 */
#include "../widgets/widget_test.h"
#include "domain/learning/letter_tiles.h"
#include "listening_fixture.h"
#include "modules/listening_training/letter_selection.h"
#include "platform/haptic_impact.h"
#include "test_support.h"

#include <algorithm>

using namespace Listening::Testing;

namespace {
// Takes its list by value, so sorting leaves the caller's dealt order alone.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Takes the free tile of each letter of `text`, in order.
void spell(LetterSelection &selection, const QString &text)
{
    for (const QString &letter : LetterSelection::codeUnits(text)) {
        const QStringList letters = selection.letters();
        for (int i = 0; i < letters.size(); ++i) {
            // The index check is what handles repeated letters: for the second "м" of "мама" the
            // tile already taken is passed over and the next free one is used. A letter without a
            // free tile is skipped silently, so callers compare the resulting answer themselves.
            if (letters.at(i) == letter && !selection.selectedIndices().contains(i)) {
                selection.selectLetter(i);
                break;
            }
        }
    }
}
} // namespace

// The letter-choice input's tiles over a running session, and its view.
// Every test function runs on a fresh store and theme, and fails on any warning.
class TestLetterSelection : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void tilesOfTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tiles");
        QTest::addRow("a word") << u"Привет"_qs << 6;
        QTest::addRow("a sentence, its space and mark") << u"Где дом?"_qs << 8;
        // Tiles are counted in UTF-16 code units, so the combining stress mark is a tile of its
        // own: four letters and one mark give 5.
        QTest::addRow("a repeated letter and a stress mark") << u"мама\u0301"_qs << 5;
        QTest::addRow("an empty text") << QString() << 0;
    }
    void tilesOfTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, tiles);
        Fixture fx;
        fx.started(Json::array({word("w1", text.toStdString(), "词")}));
        LetterSelection selection;
        selection.setRandom(&fx.random);
        selection.setController(fx.controller);
        // Holds for the empty text as well: a question with nothing to spell is still a question,
        // with 0 tiles and a counter of "0 / 0".
        QVERIFY(selection.hasQuestion());
        QCOMPARE(selection.letters().size(), tiles);
        // Sorted on both sides, because the shuffle may put the letters in any order but must
        // neither lose nor add one.
        QCOMPARE(sorted(selection.letters()), sorted(LetterSelection::codeUnits(text)));
        QCOMPARE(selection.slotCount(), tiles);
        QCOMPARE(selection.counterText(), u"0 / "_qs + QString::number(tiles));
        spell(selection, text);
        QCOMPARE(selection.selectedLetters().join(QString()), text);
        QCOMPARE(fx.controller->currentAnswer(), text);
        QCOMPARE(selection.counterText(), QString::number(tiles) + u" / "_qs + QString::number(tiles));
        // Nothing submits by itself.
        QVERIFY(!fx.controller->isAnswered());
        // With every tile taken an answer can be submitted, except in the empty row, where there
        // is no letter to submit.
        QCOMPARE(fx.controller->view().canSubmitAnswer, tiles > 0);
    }

    // A taken tile is ignored; 删除 frees the last only; 清空 frees all and
    // keeps the order.
    void takeRemoveClear()
    {
        Fixture fx;
        fx.started(Json::array({word("w1", "Привет", "你好")}));
        LetterSelection selection;
        selection.setRandom(&fx.random);
        selection.setController(fx.controller);
        QList<HapticImpact::Strength> taps;
        HapticImpact::setWatcher([&](HapticImpact::Strength strength) { taps.append(strength); });
        const QStringList order = selection.letters();
        QVERIFY(!selection.hasSelection());
        // Removing and clearing with nothing taken must be silent: no change and no haptic tap.
        selection.removeLastLetter();
        selection.clearAllSelections();
        QVERIFY(taps.isEmpty());
        // "Привет" has tiles 0 to 5. The second tap on 2, the 6 just past the end and the -1 are
        // all ignored, which leaves 2 and 0.
        selection.selectLetter(2);
        selection.selectLetter(2);
        selection.selectLetter(6);
        selection.selectLetter(-1);
        selection.selectLetter(0);
        QCOMPARE(selection.selectedIndices(), (QList<int>{2, 0}));
        // The answer follows the order of the taps, not the position of the tiles.
        QCOMPARE(fx.controller->currentAnswer(), order.at(2) + order.at(0));
        selection.removeLastLetter();
        QCOMPARE(selection.selectedIndices(), QList<int>{2});
        QCOMPARE(fx.controller->currentAnswer(), order.at(2));
        selection.selectLetter(0);
        selection.clearAllSelections();
        QVERIFY(selection.selectedIndices().isEmpty());
        QVERIFY(fx.controller->currentAnswer().isEmpty());
        QCOMPARE(selection.letters(), order);
        using S = HapticImpact::Strength;
        // Ignored taps add nothing here. The four light ones are taking 2, taking 0, freeing the
        // last and taking 0 again; clearing gives the medium one.
        QCOMPARE(taps, (QList<S>{S::light, S::light, S::light, S::light, S::medium}));
        // The watcher captures the local `taps` by reference, so it must be taken off before this
        // function returns.
        HapticImpact::setWatcher({});
    }

    // An answer the controller empties while letters are taken (the retry
    // after a wrong answer) deals anew; a new question too; typed text stays
    // the answer until a tile is taken.
    void dealsAgain()
    {
        Fixture fx;
        fx.started(Json::array({word("w1", "библиотека", "图书馆"), word("w2", "дом", "房子")}));
        LetterSelection selection;
        selection.setRandom(&fx.random);
        // Set before the selection is attached, to show that attaching deals tiles without wiping
        // an answer that is already there.
        fx.controller->setCurrentAnswer(u"typed"_qs);
        selection.setController(fx.controller);
        QCOMPARE(fx.controller->currentAnswer(), u"typed"_qs);
        QCOMPARE(selection.counterText(), u"0 / "_qs + QString::number(selection.slotCount()));
        // Read from the controller, so the test does not depend on which of the two words comes
        // first.
        const QString text = fx.controller->dictation().question()->text;
        const QStringList first = selection.letters();
        selection.selectLetter(0);
        // The first tile taken replaces the typed text; it is not appended to "typed".
        QCOMPARE(fx.controller->currentAnswer(), first.at(0));
        fx.controller->submitAnswer();
        QVERIFY(!selection.choosing());
        // One letter is a wrong answer for either word, so the input is closed without showing the
        // correct state.
        QVERIFY(!selection.showsCorrect());
        // Taps count no more once answered.
        selection.selectLetter(1);
        QCOMPARE(selection.selectedIndices(), QList<int>{0});

        // Created after the first tap and the submission, so the signals it counts come from the
        // retry.
        QSignalSpy changes(&selection, &LetterSelection::changed);
        fx.controller->retryAnswer();
        QVERIFY(!changes.isEmpty());
        QVERIFY(selection.selectedIndices().isEmpty());
        QVERIFY(selection.choosing());
        // The retry deals the same letters, but their order may differ from the first deal, so
        // again only the sorted lists are compared.
        QCOMPARE(sorted(selection.letters()), sorted(LetterSelection::codeUnits(text)));
        spell(selection, text);
        fx.controller->submitAnswer();
        QVERIFY(selection.showsCorrect());

        fx.controller->nextQuestion();
        const QString next = fx.controller->dictation().question()->text;
        QCOMPARE(sorted(selection.letters()), sorted(LetterSelection::codeUnits(next)));
        QVERIFY(selection.selectedIndices().isEmpty());
        QVERIFY(selection.choosing());
    }

    void tilesTakeTurnsFairly()
    {
        // Every order comes up: the first tile of "абв" is each letter about a third of the time.
        QRandomGenerator random(11);
        QHash<QString, int> first;
        LetterTiles tiles;
        for (int i = 0; i < 3000; ++i) {
            tiles.deal({u"а"_qs, u"б"_qs, u"в"_qs}, &random);
            ++first[tiles.tiles().first()];
        }
        // Of 3000 deals about 1000 should start with each letter. The standard deviation is about
        // 26, so a margin of 150 is wide enough for chance yet catches a biased shuffle, and the
        // fixed seed makes the result repeatable.
        for (const QString &letter : {u"а"_qs, u"б"_qs, u"в"_qs})
            QVERIFY2(first.value(letter) > 850 && first.value(letter) < 1150, qPrintable(letter));
    }

    // The view offscreen: the tiles fill the slots; a right answer hides the
    // tiles and the buttons and shows its pill.
    void view()
    {
        Fixture fx;
        fx.started(Json::array({word("w1", "дом", "房子")}));
        QmlWindow w(QmlWindow::imports() + "import Queyan.ListeningTraining\n"
                    "Window { id: root; required property ListeningTrainingController target; width: 420; height: 640\n"
                    "  LetterSelectionInput { width: 400; controller: root.target } }",
                    QUrl(u"qrc:/test/LetterWindow.qml"_qs), {{u"target"_qs, QVariant::fromValue(fx.controller.data())}});
        QVERIFY(w.ok());
        QQuickItem *root = w.window()->contentItem();
        auto named = [&](const QString &name) {
            // Gives null while no item has the name, which lets the QTRY checks poll for an item
            // that is still to be created.
            const QList<QQuickItem *> found = QmlWindow::itemsNamed(root, name);
            return found.isEmpty() ? nullptr : found.first();
        };
        // "дом" has three letters, so once tile 2 exists the tiles can be looked up and used
        // without a null check.
        QTRY_VERIFY(named(u"letterTile_2"_qs));
        QCOMPARE(named(u"letterSelectionCounter"_qs)->property("text").toString(), u"0 / 3"_qs);
        // A tap area's own "enabled" (a MouseArea's) is what refuses taps.
        QVERIFY(!named(u"letterSelectionRemove"_qs)->property("enabled").toBool());
        const QString answer = u"дом"_qs;
        for (QChar letter : answer) {
            for (int i = 0; i < 3; ++i) {
                QQuickItem *tile = named(u"letterTile_"_qs + QString::number(i));
                // A taken tile reports itself disabled, so it is not used twice. The letter is
                // read from the tile's last child, which ties this line to the order of the
                // children in the QML.
                if (tile->property("enabled").toBool() && tile->childItems().last()->property("text").toString() == QString(letter)) {
                    // Invokes the tile's `tapped` directly, so the test needs no pointer position
                    // or mouse event.
                    QMetaObject::invokeMethod(tile, "tapped");
                    break;
                }
            }
        }
        QCOMPARE(fx.controller->currentAnswer(), answer);
        QCOMPARE(named(u"letterSelectionCounter"_qs)->property("text").toString(), u"3 / 3"_qs);
        QVERIFY(named(u"letterSelectionRemove"_qs)->property("enabled").toBool());
        QVERIFY(!named(u"letterTile_0"_qs)->property("enabled").toBool());
        QVERIFY(!named(u"letterSelectionCorrect"_qs)->isVisible());
        fx.controller->submitAnswer();
        // Waits, because the view may follow the controller's change a little later; the two
        // checks below rely on that change being through.
        QTRY_VERIFY(named(u"letterSelectionCorrect"_qs)->isVisible());
        QVERIFY(!named(u"letterSelectionTiles"_qs)->isVisible());
        QVERIFY(!named(u"letterSelectionClear"_qs)->isVisible());
    }

    // The summary's six lines under its title, with its two buttons.
    void summaryDialog()
    {
        // The raw values show the rounding: 2.0 / 3.0 becomes 66.7% and 4.24 becomes 4.2, both
        // with one decimal. No controller or fixture is needed, as the dialog receives finished
        // lines.
        ListeningSummary summary{u"基础词汇"_qs, 3, 2, 2.0 / 3.0, 4.24, 7};
        QmlWindow w(QmlWindow::imports() + "import Queyan.ListeningTraining\n"
                    "Window { id: root; required property list<string> summaryLines; width: 400; height: 480\n"
                    "  ListeningSummaryDialog { lines: root.summaryLines } }",
                    QUrl(u"qrc:/test/SummaryWindow.qml"_qs), {{u"summaryLines"_qs, summary.lines()}});
        QVERIFY(w.ok());
        QStringList shown;
        for (QQuickItem *item : QmlWindow::itemsNamed(w.window()->contentItem(), u"listeningSummaryLine"_qs))
            shown.append(item->property("text").toString());
        QCOMPARE(shown, (QStringList{u"词书: 基础词汇"_qs, u"题目数量: 3"_qs, u"正确数量: 2"_qs, u"准确率: 66.7%"_qs,
                                     u"平均用时: 4.2秒"_qs, u"总播放次数: 7"_qs}));
        QVERIFY(w.find("listeningSummaryRestart"));
        QVERIFY(w.find("listeningSummaryDone"));
    }
};

QY_REGISTER_TEST(TestLetterSelection);
#include "tst_letter_selection.moc"
