#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "modules/progressive_learning/progressive_matching_board.h"
#include "modules/progressive_learning/progressive_spelling_board.h"
#include "platform/haptic_impact.h"
#include "progressive_fixture.h"
#include "test_support.h"

#include <QSignalSpy>

using namespace ProgressiveLearning;

namespace ProgressiveExercisesTest {
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Places the letters of `text` in order, each from the first free tile that holds it.
bool spellWithTiles(ProgressiveSpellingBoard &board, const QString &text, bool lastFreeTile = false)
{
    for (const QString &letter : ProgressiveSpellingBoard::characters(text)) {
        int chosen = -1;
        for (int tile = 0; tile < board.tiles().size(); ++tile) {
            if (board.tiles().at(tile) == letter && !board.usedTiles().contains(tile)) {
                chosen = tile;
                if (!lastFreeTile)
                    break;
            }
        }
        if (chosen < 0)
            return false;
        board.place(chosen);
    }
    return true;
}

MatchingGameData threePairs()
{
    MatchingGameData game;
    game.pairs = {{u"книга"_qs, u"书"_qs, {}}, {u"том"_qs, u"书"_qs, {}}, {u"кот"_qs, u"猫"_qs, {}}};
    game.russianOrder = {2, 0, 1};
    game.chineseOrder = {1, 2, 0};
    return game;
}
} // namespace ProgressiveExercisesTest

using namespace ProgressiveExercisesTest;

// The exercise views' rules: the blanked sentence and its tap targets, the
// matching cards and their shake; and the two boards the spelling and
// matching views keep, over whole sessions on virtual time.
class TestProgressiveExercises : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_fx;
    QList<HapticImpact::Strength> m_impacts;

    ProgressiveLearningController *session() const { return m_fx->session; }
    void setKeyboard(bool on) const
    {
        SpService::to()->setBool(UserManager::instance()->getUserid() + u"progressiveSpellingKeyboardEnabled"_qs, on);
    }
    // A session of `words` at its spelling stage: every word rated vague,
    // the listening stage passed over.
    void openAtSpelling(const Json &words)
    {
        m_fx->open(words);
        m_fx->rate(QString(int(words.size()), u'v'));
        while (session()->session().currentStage() == LearningStage::listening) {
            session()->skipCurrentWord();
            m_fx->step(10);
        }
        QCOMPARE(session()->session().currentStage(), LearningStage::spelling);
    }
    Json spellingWords(const QStringList &texts) const
    {
        Json words = Json::array();
        for (int i = 0; i < texts.size(); ++i)
            words.push_back(Json {{"id", "w" + std::to_string(i)}, {"word", texts.at(i).toStdString()},
                {"translation", "词" + std::to_string(i)}});
        return words;
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<Session>();
        setKeyboard(false);
        m_impacts.clear();
        HapticImpact::setWatcher([this](HapticImpact::Strength s) { m_impacts.append(s); });
    }
    void cleanup()
    {
        HapticImpact::setWatcher({});
        setKeyboard(false);
        m_fx.reset();
    }

    void blanking_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("blankWord");
        QTest::addColumn<QString>("shown");
        QTest::addRow("full stop goes with the word") << u"Я люблю книги."_qs << u"книги"_qs << u"Я люблю ________"_qs;
        QTest::addRow("stem inside a longer word") << u"Я пишу книгами."_qs << u"книг"_qs << u"Я пишу ________"_qs;
        QTest::addRow("first word, any case")
            << u"Книги лежат на столе."_qs << u"книги"_qs << u"________ лежат на столе."_qs;
        QTest::addRow("first occurrence wins") << u"Он читает и читал."_qs << u"чита"_qs << u"Он ________ и читал."_qs;
        QTest::addRow("not there") << u"Я люблю книги."_qs << u"стол"_qs << u"Я люблю книги."_qs;
        QTest::addRow("no blank word") << u"Я люблю книги."_qs << QString() << u"Я люблю книги."_qs;
        QTest::addRow("brackets and plus taken literally")
            << u"Цена (а+б) выросла."_qs << u"(а+б)"_qs << u"Цена ________ выросла."_qs;
        QTest::addRow("a dot is no wildcard") << u"Слово axb тут."_qs << u"a.b"_qs << u"Слово axb тут."_qs;
        QTest::addRow("ASCII whole word before a part") << u"cats and cat."_qs << u"cat"_qs << u"cats and ________."_qs;
    }
    void blanking()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, blankWord);
        QFETCH(QString, shown);
        QCOMPARE(ProgressiveSentence::blank(sentence, blankWord), shown);
    }

    // Pieces at single spaces: the blank, words with what a tap looks up, and
    // the extra space of a run kept as an empty piece.
    void sentencePieces()
    {
        const QList<ProgressiveSentencePiece> pieces = ProgressiveSentence::pieces(u"________ книги,  «мир» ..."_qs);
        const QList<ProgressiveSentencePiece> expected {
            {u"________"_qs, true, {}}, {u"книги,"_qs, false, u"книги"_qs}, {QString(), false, {}},
            {u"«мир»"_qs, false, u"«мир"_qs}, // leading punctuation stays
            {u"..."_qs, false, u"..."_qs}, // nothing left: the piece itself
        };
        QCOMPARE(pieces, expected);
    }

    // A question's view blanks its sentence; a word without an example gets
    // the fallback line, no blank and nothing to pick.
    void sentenceFillViews()
    {
        LearningWordData data = wordData(u"w1"_qs, u"книги"_qs, u"书"_qs, {}, u"Я люблю книги."_qs);
        data.exampleTranslation = u"我爱书。"_qs;
        const ProgressiveSentenceFillView view
            = ProgressiveSentenceFillView::of({entry(data), {u"книги"_qs, u"книга"_qs}, 0, u"книги"_qs});
        QCOMPARE(view.sentence, u"Я люблю книги."_qs);
        QCOMPARE(view.pieces.last(), (ProgressiveSentencePiece {u"________"_qs, true, {}}));
        QCOMPARE(view.translation, u"我爱书。"_qs);

        data.exampleSentence.reset();
        data.exampleTranslation = u"  "_qs;
        const ProgressiveSentenceFillView bare = ProgressiveSentenceFillView::withoutQuestion(data);
        QCOMPARE(bare.sentence, u"这个单词暂无例句。"_qs);
        QVERIFY(bare.options.isEmpty());
        QCOMPARE(bare.pieces.size(), 1);
        QCOMPARE(bare.pieces.first(), (ProgressiveSentencePiece {u"这个单词暂无例句。"_qs, false, {}}));
        QVERIFY(bare.translation.isEmpty());
    }

    // Card looks from the matches: equal meanings pair either way round,
    // a meaning card follows the pairing made with it, the selection shows
    // on a card not yet matched right.
    void matchingCards()
    {
        MatchingGameData game = threePairs();
        QVERIFY(!ProgressiveMatchingView::of(std::nullopt, {}, {}).ready);

        game.matches = {{0, 1}, {2, 0}}; // книга → the other 书 (right), кот → 书 (wrong)
        const ProgressiveMatchingView view = ProgressiveMatchingView::of(game, u"том|2"_qs, u"猫|1"_qs);
        QVERIFY(view.ready);
        const auto looks = [](const QList<ProgressiveMatchingCard> &cards) {
            QStringList out;
            for (const ProgressiveMatchingCard &card : cards)
                out.append(card.text + u':' + card.look);
            return out;
        };
        QCOMPARE(looks(view.left), (QStringList {u"кот:wrong"_qs, u"книга:right"_qs, u"том:selected"_qs}));
        QCOMPARE(looks(view.right), (QStringList {u"书:right"_qs, u"猫:selected"_qs, u"书:wrong"_qs}));
        QVERIFY(!view.left.at(1).reacts());
        QVERIFY(view.left.at(0).reacts());
        QCOMPARE(view.rightCount, 1);
        QCOMPARE(view.progressText(), u"已完成 1 / 3 对"_qs);

        // A key naming the text but another card selects nothing.
        QCOMPARE(ProgressiveMatchingView::of(game, u"том|0"_qs, {}).left.at(2).look, u"plain"_qs);

        game.matches = {{0, 1}, {1, 0}, {2, 2}};
        const ProgressiveMatchingView done = ProgressiveMatchingView::of(game, {}, {});
        QVERIFY(done.allMatched());
        QCOMPARE(done.progressText(), u"全部配对成功！"_qs);
    }

    void shakeOffsets_data()
    {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<qreal>("offset");
        QTest::addRow("start") << 0.0 << 0.0;
        QTest::addRow("quarter") << 0.25 << 6.0;
        QTest::addRow("half turns back") << 0.5 << -4.0;
        QTest::addRow("three quarters") << 0.75 << -2.0;
        QTest::addRow("end") << 1.0 << 0.0;
        QTest::addRow("elastic overshoot below 0") << -0.05 << 0.0;
    }
    void shakeOffsets()
    {
        QFETCH(qreal, value);
        QFETCH(qreal, offset);
        QCOMPARE(ProgressiveMatching::shakeOffset(value) + 1.0, offset + 1.0);
    }

    // One tile a character, the hyphen too; repeated letters serve either
    // place; the counter follows; submit waits for the last tile.
    void tiles()
    {
        openAtSpelling(spellingWords({u"кто-нибудь"_qs}));
        ProgressiveSpellingBoard board;
        board.setController(session());
        QVERIFY(!board.keyboardMode());
        QCOMPARE(sorted(board.tiles()), sorted(ProgressiveSpellingBoard::characters(u"кто-нибудь"_qs)));
        QVERIFY(board.tiles().contains(u"-"_qs));
        QCOMPARE(board.counterText(), u"0 / 10"_qs);
        QVERIFY(spellWithTiles(board, u"кто"_qs));
        QCOMPARE(board.counterText(), u"3 / 10"_qs);
        QCOMPARE(session()->answers()->spellingHelper()->userInput(), u"кто"_qs);
        QVERIFY(spellWithTiles(board, u"-нибуд"_qs));
        QVERIFY(!board.canSubmit());
        board.place(board.usedTiles().first()); // a used tile does not place twice
        QCOMPARE(board.placed().size(), 9);
        QVERIFY(spellWithTiles(board, u"ь"_qs));
        QVERIFY(board.canSubmit());
        QCOMPARE(m_impacts, QList<HapticImpact::Strength>(10, HapticImpact::Strength::light));

        board.removeLast();
        QCOMPARE(board.counterText(), u"9 / 10"_qs);
        QVERIFY(!board.canSubmit());
        board.clear();
        QVERIFY(!board.hasInput());
        QCOMPARE(m_impacts.last(), HapticImpact::Strength::medium);
        QCOMPARE(session()->answers()->spellingHelper()->userInput(), QString());
    }

    // A repeated letter gives two tiles, either one serving either place.
    void repeatedLetters()
    {
        openAtSpelling(spellingWords({u"мама"_qs}));
        ProgressiveSpellingBoard board;
        board.setController(session());
        QCOMPARE(board.tiles().count(u"м"_qs), 2);
        QVERIFY(spellWithTiles(board, u"мама"_qs, true));
        board.submit();
        QCOMPARE(board.verdict(), u"right"_qs);
    }

    // A new deal on a new word, on a retry and when the answer is emptied
    // from outside; one sheet a wrong submission; a dismissed sheet keeps
    // the answer for another try.
    void dealsAndTheErrorSheet()
    {
        openAtSpelling(spellingWords({u"дом"_qs, u"кот"_qs}));
        ProgressiveSpellingBoard board;
        board.setController(session());
        QSignalSpy sheets(&board, &ProgressiveSpellingBoard::errorSheetDue);
        const QString first = board.word();
        QVERIFY(spellWithTiles(board, first.left(1)));
        session()->answers()->spellingHelper()->setUserInput(QString());
        QVERIFY(board.placed().isEmpty());

        QVERIFY(spellWithTiles(board, first.endsWith(u'м') ? u"мод"_qs : u"ток"_qs));
        board.submit();
        QCOMPARE(board.verdict(), u"wrong"_qs);
        QCOMPARE(sheets.size(), 1);
        QVERIFY(!board.canSubmit());
        Q_EMIT session()->viewChanged();
        m_fx->step(600);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(session()
                     ->session()
                     .groups()
                     .at(0)
                     ->findById(session()->session().currentWord()->wordData.id)
                     ->spellingCorrect,
            std::optional(false));

        // Dismissed: the letters stay, the answer can go again.
        const QStringList placed = board.placed();
        board.closeErrorSheet({});
        QCOMPARE(board.placed(), placed);
        QVERIFY(!board.errorSheetOpen());
        QVERIFY(!session()->answers()->spellingHelper()->showResult());
        QVERIFY(board.canSubmit());
        board.submit();
        QCOMPARE(sheets.size(), 2);

        board.closeErrorSheet(u"retry"_qs);
        QVERIFY(board.placed().isEmpty());
        QCOMPARE(board.word(), first);
        QVERIFY(!session()->answers()->spellingHelper()->showResult());

        QVERIFY(spellWithTiles(board, first.endsWith(u'м') ? u"мод"_qs : u"ток"_qs));
        board.submit();
        board.closeErrorSheet(u"next"_qs);
        QVERIFY(board.word() != first);
        QVERIFY(board.placed().isEmpty());
        QCOMPARE(sorted(board.tiles()), sorted(ProgressiveSpellingBoard::characters(board.word())));
    }

    // Keyboard mode, read once: the hyphen may be left out, spaces alone are
    // wrong, and a second submission while the verdict shows moves on once.
    void keyboard()
    {
        setKeyboard(true);
        openAtSpelling(spellingWords({u"кто-нибудь"_qs, u"дом"_qs, u"кот"_qs}));
        ProgressiveSpellingBoard board;
        board.setController(session());
        setKeyboard(false);
        QVERIFY(board.keyboardMode());
        QVERIFY(!board.canSubmit());

        const auto wordIs
            = [&](const QString &text) { return session()->session().currentWord()->wordData.word == text; };
        while (!wordIs(u"кто-нибудь"_qs)) {
            board.type(u"   "_qs);
            QVERIFY(board.canSubmit());
            board.submit();
            QCOMPARE(board.verdict(), u"wrong"_qs);
            board.closeErrorSheet(u"next"_qs);
            QVERIFY(board.typed().isEmpty());
        }
        board.type(u"ктон"_qs);
        QCOMPARE(board.counterText(), u"4 / 10 个字母"_qs);
        board.type(u"ктонибудь"_qs);
        board.submit();
        QCOMPARE(board.verdict(), u"right"_qs);
        QVERIFY(!board.canSubmit());
        // Typed or sent again meanwhile: the right verdict stands.
        board.type(u"x"_qs);
        QCOMPARE(board.typed(), u"ктонибудь"_qs);
        const QString id = session()->session().currentWord()->wordData.id;
        session()->answers()->spellingHelper()->setUserInput(u"x"_qs);
        session()->answers()->submitSpellingAnswer();
        QCOMPARE(session()->session().groups().at(0)->findById(id)->spellingCorrect, std::optional(true));
        m_fx->step(ProgressiveSpellingHelper::nextWordDelayMs + 10);
        QVERIFY(!session()->session().currentWord() || session()->session().currentWord()->wordData.id != id);
        QVERIFY(board.typed().isEmpty());
    }

    // The matching board: a tap clicks and pairs; a wrong pair is reported
    // for its shake while the board has the game, and no more once it is gone.
    void matchingBoard()
    {
        m_fx->open(wordsWithExamples(3));
        m_fx->rate(u"kkk"_qs);
        while (session()->session().currentStage() == LearningStage::sentenceFill) {
            session()->skipCurrentWord();
            m_fx->step(10);
        }
        QCOMPARE(session()->session().currentStage(), LearningStage::matching);
        auto board = std::make_unique<ProgressiveMatchingBoard>();
        board->setController(session());
        QSignalSpy shakes(board.get(), &ProgressiveMatchingBoard::wrongMatch);
        const MatchingGameData game = *session()->answers()->matchingHelper()->gameData();
        QVERIFY(board->view().ready);
        const int left = int(game.russianOrder.indexOf(0));
        const int wrongRight = int(game.chineseOrder.indexOf(1));
        board->tap(left, true);
        QCOMPARE(board->view().left.at(left).look, u"selected"_qs);
        board->tap(wrongRight, false);
        QCOMPARE(board->view().left.at(left).look, u"wrong"_qs);
        QCOMPARE(board->view().right.at(wrongRight).look, u"wrong"_qs);
        QCOMPARE(shakes.size(), 1);
        QCOMPARE(shakes.first(), (QVariantList {left, wrongRight}));
        QCOMPARE(m_impacts.first(), HapticImpact::Strength::selection);
        m_fx->step(ProgressiveMatchingHelper::wrongMatchRemovalMs + 10);
        QCOMPARE(board->view().left.at(left).look, u"plain"_qs);

        board.reset();
        session()->answers()->handleMatchingSelection(left, true);
        session()->answers()->handleMatchingSelection(wrongRight, false);
        QCOMPARE(session()->answers()->matchingHelper()->gameData()->matches.value(0), 1);
    }
};

QY_REGISTER_TEST(TestProgressiveExercises);
#include "tst_progressive_exercises.moc"
