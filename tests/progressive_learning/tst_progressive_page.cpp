#include "../learning_pages/learning_pages_support.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "design/theme_service.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/observable.h"
#include "modules/progressive_learning/progressive_spelling_board.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "progressive_fixture.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QJSValue>
#include <QQuickItem>
#include <QScopeGuard>

using namespace ProgressiveLearning;

namespace ProgressivePageTest {
using Stage = LearningStage;

// A word with every field the cards show.
Json fullWord(const std::string &id, const std::string &text, const std::string &translation)
{
    Json word = TraditionalLearning::word(id, text, translation, "Это " + text + " в тексте.");
    word["partOfSpeech"] = "名词";
    word["pronunciation"] = "slo-va";
    word["description"] = "描述：" + translation;
    word["explanation"] = "解释";
    word["exampleTranslation"] = "这是课文里的" + translation + "。";
    return word;
}
} // namespace ProgressivePageTest

using namespace ProgressivePageTest;
using TraditionalLearning::numberedWords;

#define PAGE_WAIT(condition) QVERIFY2(LearningPages::waitFor(*m_clock, [&] { return bool(condition); }), #condition)

// "/progressive-learning/:vocabularyBookId" on the real window: the body
// for each state, the layouts, the preview, four-choice and review stages,
// the completed view and leaving.
class TestProgressivePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;
    ObservableBool *m_completed = nullptr;

    ProgressiveLearningController *controller() const
    {
        return Registry::instance().find<ProgressiveLearningController>();
    }
    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    void click(const QString &name) const
    {
        QQuickItem *found = item(name);
        QVERIFY2(found, qPrintable(name));
        m_nav->click(found);
    }
    void step(qint64 ms) const { LearningPages::step(*m_clock, ms); }
    void grab(const QString &name) const { LearningPages::grab(m_nav->window(), name); }
    void open(const Json &words, bool review = false)
    {
        m_fake->server.setReply(wordsPath, envelope(2000, Json {{"words", words}}));
        m_nav->open(u"/progressive-learning/b1"_qs, QVariantMap {{u"isReviewMode"_qs, review}});
        PAGE_WAIT(controller() && controller()->view().body == u"stage");
        PAGE_WAIT(item(u"wordDetailStage"_qs));
        step(200);
    }
    void resize(int width, int height) const
    {
        m_nav->window()->resize(width, height);
        QTest::qWait(20);
    }
    // Rates the shown word on its button, in the row or the side panel.
    void rate(const QString &name) { click((shown(u"choice_"_qs + name) ? u"choice_"_qs : u"sideChoice_"_qs) + name); }
    // Rates every word of the preview.
    void rateAll(const QString &name)
    {
        while (controller()->session().currentStage() == Stage::wordDetail) {
            const int index = controller()->session().currentWordIndex();
            rate(name);
            PAGE_WAIT(controller()->session().currentWordIndex() != index
                || controller()->session().currentStage() != Stage::wordDetail);
            step(300);
        }
    }
    // The preview's look-ups fail against the refused morphology server and
    // toast; the shots are taken without them (they time themselves on real
    // time, which the tests do not wait out).
    void dismissToasts() const
    {
        for (QQuickItem *toast : m_nav->item(u"toastColumn"_qs)->childItems())
            toast->deleteLater();
        QVERIFY(NavigationFixture::settle());
    }
    // Past each word of a stage.
    void skipStage(Stage stage)
    {
        while (controller()->session().currentStage() == stage) {
            controller()->skipCurrentWord();
            step(400);
        }
    }
    // Clicks the free tiles spelling `text`, each the first free one with its letter.
    void clickTiles(const QString &text)
    {
        for (const QString &letter : ProgressiveSpellingBoard::characters(text)) {
            QQuickItem *chosen = nullptr;
            for (int tile = 0; QQuickItem *found = item(u"spellingTile_%1"_qs.arg(tile)); ++tile) {
                if (found->property("modelData").toString() == letter && found->property("enabled").toBool()) {
                    chosen = found;
                    break;
                }
            }
            QVERIFY2(chosen, qPrintable(letter));
            m_nav->click(chosen);
        }
    }
    // A tap area's own switch (a mouse area's `enabled` is not the item's).
    bool enabled(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->property("enabled").toBool();
    }
    // A sideways mouse drag over the stage view, in small moves.
    void drag(int dx) const
    {
        QQuickWindow *window = m_nav->window();
        QQuickItem *area = item(u"progressiveStageArea"_qs);
        QVERIFY(area);
        const QPoint from = area->mapToScene(QPointF(area->width() / 2, area->height() / 3)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(window, from + QPoint(dx * i / 8, 0), 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0), 10);
    }
    QQuickItem *option(int index) const { return item(u"letteredOption_%1"_qs.arg(index)); }
    QString look(int index) const { return option(index) ? option(index)->property("look").toString() : QString(); }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(TraditionalLearning::nextStart());
        m_fake = std::make_unique<FakeAppServer>();
        m_fake->serveSharedClient();
        m_fake->server.setReply(recordsPath, envelope(2000, true));
        m_fake->server.setReply(slashPath, envelope(2000, Json()));
        m_nav = std::make_unique<NavigationFixture>();
        ScreenUtils::instance()->didChangeMetrics(420);
        m_completed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService);
        resize(800, 1000);
        QVERIFY(m_nav->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        m_nav.reset();
        m_fake.reset();
        m_clock.reset();
        Registry::instance().remove<StudySettingsController>({}, true);
    }

    // Each reason's empty state and its buttons; the back button closes the page.
    void emptyStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("noWords");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("primary"); // empty: no primary button
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("back");
        QTest::addRow("goal reached") << 200 << 400 << false << u"今日学习目标已达上限"_qs << u"先去复习"_qs << true
                                      << false;
        QTest::addRow("nothing to review")
            << 200 << 2302 << false << u"当前没有需要复习的内容"_qs << QString() << false << true;
        QTest::addRow("nothing to learn")
            << 200 << 2000 << true << u"暂无新的学习内容"_qs << u"返回学习计划"_qs << false << true;
        QTest::addRow("failed load") << 500 << 5000 << false << u"学习内容加载失败"_qs << u"返回学习计划"_qs << false
                                     << true;
    }
    void emptyStates()
    {
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(bool, noWords);
        QFETCH(QString, title);
        QFETCH(QString, primary);
        QFETCH(bool, target);
        QFETCH(bool, back);
        m_fake->server.setReply(wordsPath,
            noWords ? envelope(2000, Json {{"words", Json::array()}}) : envelope(code, Json(), "失败", status));
        m_nav->open(u"/progressive-learning/b1"_qs);
        PAGE_WAIT(LearningPages::textOf(item(u"emptyStateTitle"_qs)) == title);
        QVERIFY(!item(u"goalDoneText"_qs));
        QVERIFY(!item(u"learningCompletion"_qs));
        // The header stays over the empty state.
        QVERIFY(shown(u"progressiveAppBar"_qs));
        QCOMPARE(shown(u"emptyStatePrimaryButton"_qs), !primary.isEmpty());
        if (!primary.isEmpty())
            QCOMPARE(LearningPages::textOf(item(u"emptyStatePrimaryLabel"_qs)), primary);
        QCOMPARE(shown(u"emptyStateTargetButton"_qs), target);
        QCOMPARE(shown(u"emptyStateBackButton"_qs), back);
        if (QTest::currentDataTag() == u"failed load"_qs)
            grab(u"progressive-empty"_qs);
        // No word: the slash and the feedback do nothing.
        click(u"slashButton"_qs);
        click(u"feedbackButton"_qs);
        step(100);
        QVERIFY(!item(u"confirmDialog"_qs));
        QVERIFY(!item(u"wordFeedbackSheet"_qs));
        click(back ? u"emptyStateBackButton"_qs : u"emptyStatePrimaryButton"_qs);
        PAGE_WAIT(!item(u"progressiveLearningPage"_qs));
    }

    // Wide and very wide windows get the side column; a tall one does not.
    void layouts_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("side");
        QTest::addColumn<int>("sideWidth");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("maxWidth");
        QTest::addRow("1300 by 800") << QSize(1300, 800) << true << 320 << 32 << 1400;
        QTest::addRow("1000 by 700") << QSize(1000, 700) << true << 280 << 24 << 1200;
        QTest::addRow("900 by 1000") << QSize(900, 1000) << false << 0 << 0 << 0;
    }
    void layouts()
    {
        QFETCH(QSize, window);
        QFETCH(bool, side);
        QFETCH(int, sideWidth);
        QFETCH(int, inset);
        QFETCH(int, maxWidth);
        resize(window.width(), window.height());
        open(numberedWords(10));
        QCOMPARE(LearningPages::textOf(item(u"groupChip"_qs)), u"第1/2组"_qs);
        QQuickItem *column = item(u"progressiveSideColumn"_qs);
        QVERIFY(column);
        QCOMPARE(column->isVisible(), side);
        QQuickItem *area = item(u"progressiveContentArea"_qs);
        QQuickItem *stage = item(u"progressiveStageArea"_qs);
        if (side) {
            QCOMPARE(column->width(), qreal(sideWidth));
            QCOMPARE(column->x(), qreal(inset));
            QVERIFY(area->width() <= maxWidth);
            QCOMPARE(stage->x(), qreal(inset + sideWidth + 24));
            QCOMPARE(LearningPages::textOf(item(u"progressCount"_qs)), u"0/5"_qs);
            QCOMPARE(LearningPages::textOf(item(u"progressGroup"_qs)), u"第1组"_qs);
            QCOMPARE(LearningPages::textOf(item(u"stageCardTitle"_qs)), u"单词预览"_qs);
            // The preview's own two panes and side panel.
            // The preview's own two panes; its view is below 1200 wide beside the column.
            QVERIFY(shown(u"choiceSidePanel"_qs));
            QCOMPARE(item(u"choiceSidePanel"_qs)->width(), 280.0);
            if (window.width() > 1200)
                grab(u"progressive-preview-wide"_qs);
        } else {
            QCOMPARE(stage->x(), 0.0);
            QCOMPARE(stage->width(), area->width());
            QVERIFY(shown(u"inlineChoiceButtons"_qs));
            QVERIFY(!shown(u"choiceSidePanel"_qs));
        }
    }

    // The cards follow the word's fields: a word without a Cyrillic letter
    // has no IPA, case or declension card and is spoken in Chinese.
    void previewCards()
    {
        Json words = Json::array();
        words.push_back(Json {{"id", "w0"}, {"word", "hello"}, {"translation", "你好"}});
        words.push_back(fullWord("w1", "слово", "词"));
        open(words);
        QCOMPARE(item(u"stageWord"_qs)->property("word").toString(), u"hello"_qs);
        QVERIFY(!shown(u"ipaCard"_qs));
        QVERIFY(!shown(u"caseRelationSection"_qs));
        QVERIFY(!item(u"declensionSection"_qs)->property("active").toBool());
        QVERIFY(!shown(u"exampleCard"_qs));
        QVERIFY(!shown(u"explanationCard"_qs));
        QVERIFY(!shown(u"partOfSpeechChip"_qs));
        QCOMPARE(item(u"stagePlayButton"_qs)->property("speakLanguage").toString(), u"zh"_qs);
        QVERIFY(shown(u"meaningText"_qs));

        // The feedback sheet of the shown word, with the stage in its context.
        click(u"feedbackButton"_qs);
        PAGE_WAIT(item(u"wordFeedbackSheet"_qs));
        QCOMPARE(item(u"wordFeedbackSheet"_qs)->property("word").toString(), u"hello"_qs);
        const FeedbackInfo info = item(u"wordFeedbackSheet"_qs)->property("additionalInfo").value<FeedbackInfo>();
        QCOMPARE(info.size(), 3);
        QCOMPARE(info.at(1).value, u"单词预览"_qs);
        QCOMPARE(info.at(2).value, u"未知"_qs);
        Navigation::instance().back();
        PAGE_WAIT(!item(u"wordFeedbackSheet"_qs));
        QVERIFY(item(u"progressiveLearningPage"_qs));

        rate(u"know"_qs);
        PAGE_WAIT(item(u"stageWord"_qs)->property("word").toString() == u"слово"_qs);
        step(200);
        QVERIFY(shown(u"ipaCard"_qs));
        QVERIFY(!LearningPages::textOf(item(u"ipaText"_qs)).isEmpty());
        QVERIFY(item(u"declensionSection"_qs)->property("active").toBool());
        // A noun governs no case: no empty case-relation card.
        QVERIFY(!shown(u"caseRelationSection"_qs));
        QVERIFY(shown(u"exampleCard"_qs));
        QCOMPARE(LearningPages::textOf(item(u"exampleTranslation"_qs)), u"这是课文里的词。"_qs);
        PAGE_WAIT(LearningPages::textOf(item(u"explanationText"_qs)) == u"描述：词"_qs);
        QCOMPARE(LearningPages::textOf(item(u"partOfSpeechChip"_qs)->findChild<QQuickItem *>(u"chipLabel"_qs)), u"名词"_qs);
        QCOMPARE(item(u"stagePlayButton"_qs)->property("speakLanguage").toString(), u"ru"_qs);
        QCOMPARE(item(u"examplePlayButton"_qs)->property("speakLanguage").toString(), u"ru"_qs);
        grab(u"progressive-preview"_qs);
    }

    // A long explanation opens only by its toggle.
    void explanationToggle()
    {
        Json words = Json::array();
        Json word = fullWord("w0", "слово", "词");
        std::string text;
        for (int i = 0; i < 101; ++i)
            text += "释";
        word["description"] = text;
        words.push_back(word);
        // Tall enough that the whole card is on screen.
        resize(800, 2400);
        open(words);
        const QString collapsed = LearningPages::textOf(item(u"explanationText"_qs));
        QCOMPARE(collapsed, QString(100, u'释') + u"..."_qs);
        click(u"explanationToggle"_qs);
        PAGE_WAIT(LearningPages::textOf(item(u"explanationText"_qs)) == QString(101, u'释'));
    }

    // With the setting on, each word starts hidden; a tap shows, a second
    // hides. Turning sharing off hides the recordings at once.
    void hiddenMeaningAndSharing()
    {
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        if (!settings->isProgressivePreviewTranslationHidden())
            settings->toggleProgressivePreviewTranslationHidden();
        if (!settings->isPronunciationSharingEnabled())
            settings->togglePronunciationSharing();
        open(numberedWords(2));
        PAGE_WAIT(shown(u"meaningHint"_qs));
        QVERIFY(!shown(u"meaningText"_qs));
        click(u"meaningToggle"_qs);
        PAGE_WAIT(shown(u"meaningText"_qs) && !shown(u"meaningHint"_qs));
        click(u"meaningToggle"_qs);
        PAGE_WAIT(shown(u"meaningHint"_qs) && !shown(u"meaningText"_qs));
        click(u"meaningToggle"_qs);
        PAGE_WAIT(shown(u"meaningText"_qs));
        rate(u"vague"_qs);
        PAGE_WAIT(controller()->session().currentWordIndex() == 1);
        PAGE_WAIT(shown(u"meaningHint"_qs) && !shown(u"meaningText"_qs));

        QVERIFY(shown(u"pronunciationSection"_qs));
        settings->togglePronunciationSharing();
        QVERIFY(!shown(u"pronunciationSection"_qs));
    }

    // Four-choice: the looks after a right and a wrong pick, a second tap
    // ignored, A first; then the review of the wrong word and "继续学习".
    void fourChoiceAndReview()
    {
        resize(1300, 800);
        open(numberedWords(2));
        rateAll(u"unknown"_qs);
        skipStage(Stage::listening);
        PAGE_WAIT(controller()->answers()->multipleChoiceQuestion() && option(3));
        QVERIFY(shown(u"optionsPane"_qs));
        // The view beside the side column is below 1200 wide.
        QCOMPARE(item(u"optionsPane"_qs)->width(), 320.0);
        // The card asks; the hint says how to answer, not the question again.
        QCOMPARE(LearningPages::textOf(item(u"questionHintText"_qs)), u"点击选项或按 A–D、1–4 键作答"_qs);
        QCOMPARE(LearningPages::textOf(option(0)->findChild<QQuickItem *>(u"optionLetter"_qs)), u"A"_qs);
        grab(u"progressive-choice"_qs);

        // Right first.
        int correct = controller()->answers()->multipleChoiceQuestion()->correctIndex;
        m_nav->click(option(correct));
        PAGE_WAIT(look(correct) == u"correct"_qs);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(look(i), i == correct ? u"correct"_qs : u"disabled"_qs);
        QCOMPARE(LearningPages::textOf(item(u"questionHintText"_qs)), u"正在自动进入下一题..."_qs);
        m_nav->click(option((correct + 1) % 4));
        QCOMPARE(controller()->answers()->selectedMultipleChoiceIndex(), correct);
        step(ProgressiveLearningController::answerPauseMs + 100);
        PAGE_WAIT(controller()->answers()->selectedMultipleChoiceIndex() == -1 && look(0) == u"idle"_qs);

        // Then wrong, by the option's letter.
        correct = controller()->answers()->multipleChoiceQuestion()->correctIndex;
        const int wrong = (correct + 1) % 4;
        m_nav->key(Qt::Key(Qt::Key_A + wrong));
        PAGE_WAIT(look(wrong) == u"wrong"_qs);
        QCOMPARE(look(correct), u"revealed"_qs);
        QVERIFY(option(correct)->findChild<QQuickItem *>(u"optionMark"_qs)->isVisible());
        QVERIFY(!option((wrong + 1) % 4 == correct ? (wrong + 2) % 4 : (wrong + 1) % 4)
                     ->findChild<QQuickItem *>(u"optionMark"_qs)
                     ->isVisible());
        grab(u"progressive-choice-answered"_qs);
        step(ProgressiveLearningController::answerPauseMs + 100);

        PAGE_WAIT(controller()->session().currentStage() == Stage::reviewWrong && shown(u"reviewWrongStage"_qs));
        step(400);
        QVERIFY(shown(u"meaningCard"_qs));
        QVERIFY(shown(u"stressCard"_qs));
        QVERIFY(!shown(u"transcriptionCard"_qs));
        QVERIFY(!shown(u"exampleCard"_qs));
        QCOMPARE(LearningPages::textOf(item(u"partOfSpeechChip"_qs)->findChild<QQuickItem *>(u"chipLabel"_qs)), u"名词"_qs);
        QCOMPARE(item(u"stagePlayButton"_qs)->property("speakLanguage").toString(), u"ru"_qs);
        grab(u"progressive-review"_qs);
        // One wrong word: "继续学习" on it ends the review; the unknown words are spelled next.
        click(u"continueButton"_qs);
        PAGE_WAIT(controller()->session().currentStage() == Stage::spelling);
        PAGE_WAIT(shown(u"spellingStage"_qs));
    }

    // Listening: the word is heard, not shown; after a wrong pick (by its
    // number key) the right option shows its filled tick, the others are
    // dimmed, the hint goes and the word can still be replayed.
    void listening()
    {
        open(numberedWords(2));
        rateAll(u"unknown"_qs);
        PAGE_WAIT(controller()->answers()->listeningQuestion() && option(3) && shown(u"listeningStage"_qs));
        const ProgressiveListeningQuestion question = *controller()->answers()->listeningQuestion();
        QCOMPARE(LearningPages::textOf(option(0)->findChild<QQuickItem *>(u"optionLetter"_qs)), u"A"_qs);
        QVERIFY(shown(u"listeningHint"_qs));
        QVERIFY(!shown(u"stageWord"_qs));
        grab(u"progressive-listening"_qs);

        // Picked by the option's number.
        const int wrong = (question.correctIndex + 1) % 4;
        m_nav->key(Qt::Key(Qt::Key_1 + wrong));
        PAGE_WAIT(look(wrong) == u"wrong"_qs);
        for (int i = 0; i < 4; ++i) {
            const QString expected = i == wrong ? u"wrong"_qs
                : i == question.correctIndex    ? u"revealed"_qs
                                                : u"disabled"_qs;
            QCOMPARE(look(i), expected);
        }
        QCOMPARE(option(question.correctIndex)->findChild<QQuickItem *>(u"optionMark"_qs)->property("name").toString(),
            u"check_circle"_qs);
        QVERIFY(!shown(u"listeningHint"_qs));
        QVERIFY(enabled(u"listeningPlayButton"_qs));
        QCOMPARE(item(u"listeningPlayButton"_qs)->property("speakText").toString(), question.word->wordData.word);
        grab(u"progressive-listening-answered"_qs);
        step(ProgressiveLearningController::answerPauseMs + 100);
        PAGE_WAIT(look(0) == u"idle"_qs && shown(u"listeningHint"_qs));
    }

    // Tiles: submit waits for the last tile; a wrong answer opens one sheet
    // with the answer struck through; dismissed, the letters stay; "再次拼写"
    // deals anew; a right answer shows its banner until the next word.
    void spellingByTiles()
    {
        Json words = Json::array();
        words.push_back(Json {{"id", "w0"}, {"word", "дом"}, {"translation", "房子"}});
        words.push_back(Json {{"id", "w1"}, {"word", "кот"}, {"translation", "猫"}});
        open(words);
        rateAll(u"vague"_qs);
        skipStage(Stage::listening);
        PAGE_WAIT(shown(u"spellingStage"_qs) && item(u"spellingTile_2"_qs));
        dismissToasts();
        const QString word = controller()->session().currentWord()->wordData.word;
        const QString wrong = word == u"дом"_qs ? u"мод"_qs : u"ток"_qs;
        QCOMPARE(LearningPages::textOf(item(u"spellingPrompt"_qs)), u"按顺序选择字母拼写单词"_qs);
        clickTiles(wrong.left(2));
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"2 / 3"_qs);
        QVERIFY(!enabled(u"spellingSubmit"_qs));
        grab(u"progressive-spelling"_qs);
        clickTiles(wrong.mid(2));
        QVERIFY(enabled(u"spellingSubmit"_qs));
        click(u"spellingSubmit"_qs);
        PAGE_WAIT(item(u"spellingErrorSheet"_qs));
        step(300);
        QQuickItem *answer = item(u"spellingWrongAnswer"_qs);
        QCOMPARE(LearningPages::textOf(answer), wrong);
        QVERIFY(answer->property("font").value<QFont>().strikeOut());
        grab(u"progressive-spelling-sheet"_qs);

        // Closed without a choice, as a drag down does: the letters stay.
        Navigation::instance().back();
        PAGE_WAIT(!item(u"spellingErrorSheet"_qs));
        step(300);
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"3 / 3"_qs);
        QCOMPARE(Navigation::instance().popupCount(), 0);
        click(u"spellingSubmit"_qs);
        PAGE_WAIT(item(u"spellingErrorSheet"_qs));
        step(300);
        click(u"spellingRetry"_qs);
        PAGE_WAIT(!item(u"spellingErrorSheet"_qs));
        step(300);
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"0 / 3"_qs);

        clickTiles(word);
        click(u"spellingSubmit"_qs);
        PAGE_WAIT(shown(u"spellingRightBanner"_qs));
        QVERIFY(!enabled(u"spellingSubmit"_qs));
        step(ProgressiveSpellingHelper::nextWordDelayMs + 100);
        PAGE_WAIT(controller()->session().currentWordIndex() == 1 && !shown(u"spellingRightBanner"_qs));
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"0 / 3"_qs);
    }

    // Tiles by typing: a letter no free tile shows does nothing, either case
    // takes a tile, Backspace gives the last back, Enter submits.
    void spellingByTypedLetters()
    {
        Json words = Json::array();
        words.push_back(Json {{"id", "w0"}, {"word", "дом"}, {"translation", "房子"}});
        open(words);
        rateAll(u"vague"_qs);
        skipStage(Stage::listening);
        PAGE_WAIT(shown(u"spellingStage"_qs) && item(u"spellingTile_2"_qs));
        dismissToasts();
        const auto type = [this](Qt::Key key, const QString &text = {}) {
            QTest::sendKeyEvent(QTest::Click, m_nav->window(), key, text, Qt::NoModifier);
        };
        type(Qt::Key_unknown, u"ж"_qs);
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"0 / 3"_qs);
        type(Qt::Key_unknown, u"Д"_qs);
        type(Qt::Key_unknown, u"о"_qs);
        type(Qt::Key_unknown, u"о"_qs); // no free о is left
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"2 / 3"_qs);
        type(Qt::Key_Backspace);
        QCOMPARE(LearningPages::textOf(item(u"spellingCounter"_qs)), u"1 / 3"_qs);
        type(Qt::Key_unknown, u"о"_qs);
        type(Qt::Key_unknown, u"м"_qs);
        type(Qt::Key_Return);
        PAGE_WAIT(shown(u"spellingRightBanner"_qs));
    }

    // Keyboard, when the user's setting says so: the field has the focus,
    // its counter counts letters, and the done key sends the answer.
    void spellingByKeyboard()
    {
        SpService::to()->setBool(UserManager::instance()->getUserid() + u"progressiveSpellingKeyboardEnabled"_qs, true);
        Json words = Json::array();
        words.push_back(Json {{"id", "w0"}, {"word", "кто-нибудь"}, {"translation", "某人"}});
        open(words);
        rateAll(u"vague"_qs);
        skipStage(Stage::listening);
        PAGE_WAIT(shown(u"spellingField"_qs) && item(u"spellingField"_qs)->hasActiveFocus());
        dismissToasts();
        SpService::to()->setBool(
            UserManager::instance()->getUserid() + u"progressiveSpellingKeyboardEnabled"_qs, false);
        QCOMPARE(LearningPages::textOf(item(u"spellingPrompt"_qs)), u"使用键盘输入单词拼写"_qs);
        QVERIFY(!enabled(u"spellingSubmit"_qs));
        // Typed as a keyboard of that script types: each key with its letter.
        for (const QChar letter : u"ктонибудь"_qs) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(m_nav->window(), &press);
            QCoreApplication::sendEvent(m_nav->window(), &release);
        }
        PAGE_WAIT(LearningPages::textOf(item(u"spellingFieldCounter"_qs)) == u"9 / 10 个字母"_qs);
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme && !theme->isDarkMode());
        theme->toggleTheme();
        const auto restoreTheme = qScopeGuard([theme] {
            if (theme->isDarkMode())
                theme->toggleTheme();
        });
        grab(u"progressive-spelling-keyboard-dark"_qs);
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(shown(u"spellingRightBanner"_qs));
        QCOMPARE(controller()->session().groups().at(0)->words.at(0)->spellingCorrect, std::optional(true));
    }

    // Sentence fill: the blank, the translation, a pick; a word without an
    // example shows its fallback line and a way on. Then the matching game:
    // a wrong pair turns red and shakes until it is undone, right pairs stay
    // green, and the last one ends the game.
    void sentenceFillAndMatching()
    {
        Json words = Json::array();
        Json book = TraditionalLearning::word("w0", "книги", "书", "Я люблю книги.");
        book["exampleTranslation"] = "我爱书。";
        words.push_back(book);
        words.push_back(TraditionalLearning::word("w1", "кот", "猫"));
        words.push_back(TraditionalLearning::word("w2", "дом", "房子", "Это мой дом."));
        open(words);
        rateAll(u"know"_qs);
        PAGE_WAIT(controller()->session().currentStage() == Stage::sentenceFill && shown(u"sentenceFillStage"_qs));
        dismissToasts();
        bool pickedOne = false;
        while (controller()->session().currentStage() == Stage::sentenceFill) {
            const QString id = controller()->session().currentWord()->wordData.id;
            if (id == u"w1"_qs) {
                PAGE_WAIT(shown(u"sentenceSkip"_qs));
                QCOMPARE(LearningPages::textOf(item(u"sentencePlain"_qs)), u"这个单词暂无例句。"_qs);
                click(u"sentenceSkip"_qs);
                PAGE_WAIT(controller()->session().currentStage() != Stage::sentenceFill
                    || controller()->session().currentWord()->wordData.id != id);
                step(400);
                continue;
            }
            PAGE_WAIT(option(0) && shown(u"sentenceBlank"_qs));
            if (id == u"w0"_qs) {
                QVERIFY(shown(u"sentenceTranslation"_qs));
                QCOMPARE(item(u"sentencePlayButton"_qs)->property("speakText").toString(), u"Я люблю книги."_qs);
                QVERIFY(shown(u"sentenceHint"_qs));
                grab(u"progressive-sentence-fill"_qs);
            } else {
                QVERIFY(!shown(u"sentenceTranslation"_qs));
            }
            const int correct = controller()->answers()->sentenceFillQuestion()->correctIndex;
            m_nav->click(option(correct));
            PAGE_WAIT(look(correct) == u"correct"_qs);
            QVERIFY(!shown(u"sentenceHint"_qs));
            pickedOne = true;
            step(ProgressiveLearningController::answerPauseMs + 100);
        }
        QVERIFY(pickedOne);

        PAGE_WAIT(controller()->session().currentStage() == Stage::matching && shown(u"matchingStage"_qs)
            && item(u"zh_2"_qs));
        dismissToasts();
        grab(u"progressive-matching-start"_qs);
        // The game in the dark theme.
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme && !theme->isDarkMode());
        theme->toggleTheme();
        const auto restoreTheme = qScopeGuard([theme] {
            if (theme->isDarkMode())
                theme->toggleTheme();
        });
        const MatchingGameData game = *controller()->answers()->matchingHelper()->gameData();
        const auto card = [&](bool ruzezon, int pair) {
            const int index = int((ruzezon ? game.russianOrder : game.chineseOrder).indexOf(pair));
            return item((ruzezon ? u"ru_%1"_qs : u"zh_%1"_qs).arg(index));
        };
        const auto lookOf = [](QQuickItem *found) { return found->property("look").toString(); };
        QCOMPARE(LearningPages::textOf(item(u"matchingProgress"_qs)), u"已完成 0 / 3 对"_qs);
        m_nav->click(card(true, 0));
        PAGE_WAIT(lookOf(card(true, 0)) == u"selected"_qs);
        m_nav->click(card(false, 0));
        PAGE_WAIT(lookOf(card(true, 0)) == u"right"_qs && lookOf(card(false, 0)) == u"right"_qs);
        QVERIFY(!card(true, 0)->property("enabled").toBool());
        m_nav->click(card(true, 1));
        m_nav->click(card(false, 2));
        PAGE_WAIT(lookOf(card(true, 1)) == u"wrong"_qs && lookOf(card(false, 2)) == u"wrong"_qs);
        // Both sway, on real time; the pair stays red meanwhile (virtual time stands).
        qreal leftSway = 0;
        qreal rightSway = 0;
        QElapsedTimer shaking;
        shaking.start();
        while (shaking.elapsed() < 700) {
            const auto sway = [&](bool ruzezon, int pair) {
                return std::abs(ProgressivePage::shakeOffset(card(ruzezon, pair)->property("shakeValue").toReal()));
            };
            leftSway = std::max(leftSway, sway(true, 1));
            rightSway = std::max(rightSway, sway(false, 2));
            QTest::qWait(4);
        }
        QVERIFY(leftSway > 1);
        QVERIFY(rightSway > 1);
        QCOMPARE(LearningPages::textOf(item(u"matchingProgress"_qs)), u"已完成 1 / 3 对"_qs);
        grab(u"progressive-matching-dark"_qs);
        step(ProgressiveMatchingHelper::wrongMatchRemovalMs + 100);
        PAGE_WAIT(lookOf(card(true, 1)) == u"plain"_qs && lookOf(card(false, 2)) == u"plain"_qs);

        for (const int pair : {1, 2}) {
            m_nav->click(card(false, pair));
            m_nav->click(card(true, pair));
        }
        PAGE_WAIT(LearningPages::textOf(item(u"matchingProgress"_qs)) == u"全部配对成功！"_qs);
        step(
            ProgressiveLearningController::matchingScorePauseMs + ProgressiveLearningController::groupEndPauseMs + 200);
        PAGE_WAIT(item(u"learningCompletion"_qs));
    }

    // A whole session by keys alone, each stage on its own keys: the ratings
    // by Tab and Enter, listening by number, four-choice by letter (wrong,
    // so the review follows), the review by Enter, spelling by typing, sentence
    // fill by letter and, for a word without an example, Enter past it,
    // then the matching game by arrows and Enter. The side card counts the
    // game's pairs, and the finished session's title is the completion's.
    void sessionByKeysAlone()
    {
        resize(1300, 800);
        Json words = Json::array();
        words.push_back(TraditionalLearning::word("w0", "дом", "房子", "Это мой дом."));
        words.push_back(TraditionalLearning::word("w1", "кот", "猫"));
        open(words);
        const auto keys = [this](const QString &text) {
            for (const QChar letter : text)
                QTest::sendKeyEvent(QTest::Click, m_nav->window(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        };
        const auto title = [this] { return item(u"progressiveAppBar"_qs)->property("title").toString(); };

        while (controller()->session().currentStage() == Stage::wordDetail) {
            const int index = controller()->session().currentWordIndex();
            QVERIFY(m_nav->tabTo(u"sideChoice_unknown"_qs));
            m_nav->key(Qt::Key_Return);
            PAGE_WAIT(controller()->session().currentWordIndex() != index
                || controller()->session().currentStage() != Stage::wordDetail);
            step(300);
        }
        QCOMPARE(controller()->session().groups().at(0)->words.at(0)->userChoice, std::optional(UserChoice::unknown));
        dismissToasts();

        PAGE_WAIT(controller()->session().currentStage() == Stage::listening);
        while (controller()->session().currentStage() == Stage::listening) {
            PAGE_WAIT(option(0) && controller()->answers()->selectedListeningIndex() == -1);
            const int correct = controller()->answers()->listeningQuestion()->correctIndex;
            m_nav->key(Qt::Key(Qt::Key_1 + correct));
            PAGE_WAIT(look(correct) == u"correct"_qs);
            step(ProgressiveLearningController::answerPauseMs + 100);
        }

        PAGE_WAIT(controller()->session().currentStage() == Stage::multipleChoice);
        while (controller()->session().currentStage() == Stage::multipleChoice) {
            PAGE_WAIT(option(0) && controller()->answers()->selectedMultipleChoiceIndex() == -1);
            const int wrong = (controller()->answers()->multipleChoiceQuestion()->correctIndex + 1) % 4;
            m_nav->key(Qt::Key(Qt::Key_A + wrong));
            PAGE_WAIT(look(wrong) == u"wrong"_qs);
            step(ProgressiveLearningController::answerPauseMs + 100);
        }

        PAGE_WAIT(controller()->session().currentStage() == Stage::reviewWrong && shown(u"continueButton"_qs));
        for (int reviewed = 0; controller()->session().currentStage() == Stage::reviewWrong; ++reviewed) {
            QVERIFY(reviewed < 2);
            const QString key = controller()->view().reviewKey;
            m_nav->key(Qt::Key_Return);
            PAGE_WAIT(controller()->view().reviewKey != key);
            step(400);
        }

        // The first word spelled right; the second backwards, and Enter on
        // its error sheet is "下一个".
        PAGE_WAIT(controller()->session().currentStage() == Stage::spelling && item(u"spellingTile_2"_qs));
        for (int spelled = 0; controller()->session().currentStage() == Stage::spelling; ++spelled) {
            const int index = controller()->session().currentWordIndex();
            const QString word = controller()->session().currentWord()->wordData.word;
            QString backwards = word;
            std::reverse(backwards.begin(), backwards.end());
            keys(spelled == 0 ? word : backwards);
            m_nav->key(Qt::Key_Return);
            if (spelled == 0) {
                PAGE_WAIT(shown(u"spellingRightBanner"_qs));
                step(ProgressiveSpellingHelper::nextWordDelayMs + 100);
            } else {
                PAGE_WAIT(item(u"spellingErrorSheet"_qs));
                step(300);
                m_nav->key(Qt::Key_Return);
                PAGE_WAIT(!item(u"spellingErrorSheet"_qs));
            }
            PAGE_WAIT(controller()->session().currentWordIndex() != index
                || controller()->session().currentStage() != Stage::spelling);
            step(300);
        }
        int spelledWrong = 0;
        for (const ProgressiveWordPtr &entry : controller()->session().groups().at(0)->words)
            spelledWrong += entry->spellingCorrect == std::optional(false) ? 1 : 0;
        QCOMPARE(spelledWrong, 1);

        PAGE_WAIT(controller()->session().currentStage() == Stage::reviewSpellingWrong && shown(u"continueButton"_qs));
        m_nav->key(Qt::Key_Return);
        step(400);

        PAGE_WAIT(controller()->session().currentStage() == Stage::sentenceFill);
        while (controller()->session().currentStage() == Stage::sentenceFill) {
            const QString id = controller()->session().currentWord()->wordData.id;
            if (id == u"w1"_qs) {
                PAGE_WAIT(shown(u"sentenceSkip"_qs));
                // No instruction, empty options pane nor Ruzezon voice for
                // the Chinese fallback line where there is nothing to pick.
                QVERIFY(!shown(u"sentenceInstruction"_qs));
                QVERIFY(!shown(u"optionsPane"_qs));
                QVERIFY(!shown(u"sentencePlayButton"_qs));
                grab(u"progressive-sentence-no-example"_qs);
                m_nav->key(Qt::Key_Return);
            } else {
                PAGE_WAIT(option(0) && shown(u"sentenceInstruction"_qs));
                const int correct = controller()->answers()->sentenceFillQuestion()->correctIndex;
                m_nav->key(Qt::Key(Qt::Key_A + correct));
                PAGE_WAIT(look(correct) == u"correct"_qs);
                step(ProgressiveLearningController::answerPauseMs + 100);
            }
            PAGE_WAIT(controller()->session().currentStage() != Stage::sentenceFill
                || controller()->session().currentWord()->wordData.id != id);
            step(400);
        }

        PAGE_WAIT(controller()->session().currentStage() == Stage::matching && item(u"zh_1"_qs)
            && item(u"ru_0"_qs)->hasActiveFocus());
        QCOMPARE(title(), u"单词对对碰"_qs);
        QCOMPARE(LearningPages::textOf(item(u"progressCount"_qs)), u"0/2"_qs);
        const MatchingGameData game = *controller()->answers()->matchingHelper()->gameData();
        // Each word of the left column in turn: the arrows reach it, Enter
        // picks it, the keys go over to the meanings, the arrows reach its
        // meaning, Space pairs them and the keys come back to the first free word.
        const auto moveTo = [this](const QString &column, int card) {
            for (int presses = 0; presses < 4; ++presses) {
                const QString at = m_nav->focused();
                QVERIFY2(at.startsWith(column), qPrintable(at));
                const int index = at.mid(column.size()).toInt();
                if (index == card)
                    return;
                m_nav->key(index < card ? Qt::Key_Down : Qt::Key_Up);
            }
            QFAIL(qPrintable(column + QString::number(card)));
        };
        for (int pair = 0; pair < 2; ++pair) {
            moveTo(u"ru_"_qs, int(game.russianOrder.indexOf(pair)));
            m_nav->key(Qt::Key_Return);
            PAGE_WAIT(controller()->answers()->matchingHelper()->selectedRuzezonIndex()
                == int(game.russianOrder.indexOf(pair)));
            moveTo(u"zh_"_qs, int(game.chineseOrder.indexOf(pair)));
            m_nav->key(Qt::Key_Space);
            PAGE_WAIT(LearningPages::textOf(item(u"progressCount"_qs)) == u"%1/2"_qs.arg(pair + 1));
            if (pair == 0) {
                QVERIFY(m_nav->focused().startsWith(u"ru_"_qs));
                // The focus ring on the next word, in the dark theme.
                ThemeService *theme = ThemeService::to();
                QVERIFY(theme && !theme->isDarkMode());
                theme->toggleTheme();
                grab(u"progressive-matching-keys-dark"_qs);
                theme->toggleTheme();
            }
        }
        PAGE_WAIT(LearningPages::textOf(item(u"matchingProgress"_qs)) == u"全部配对成功！"_qs);
        step(
            ProgressiveLearningController::matchingScorePauseMs + ProgressiveLearningController::groupEndPauseMs + 200);
        PAGE_WAIT(item(u"learningCompletion"_qs));
        QCOMPARE(title(), u"学习完成"_qs);
        grab(u"progressive-completed-wide"_qs);
    }

    // The matching game's keys, from its first word (which has them when
    // the game is dealt): where the arrows go, what Enter and Space pick,
    // and where the keys go after a pick. "pair" stands for the first free
    // word after the first word and the first meaning were paired.
    void matchingByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("left"); // the selected card of each column, -1 for none
        QTest::addColumn<int>("right");
        using K = QList<int>;
        QTest::addRow("dealt") << K {} << u"ru_0"_qs << -1 << -1;
        QTest::addRow("down") << K {Qt::Key_Down} << u"ru_1"_qs << -1 << -1;
        QTest::addRow("up at the top") << K {Qt::Key_Up} << u"ru_0"_qs << -1 << -1;
        QTest::addRow("down past the end") << K {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << u"ru_2"_qs << -1 << -1;
        QTest::addRow("right, same row") << K {Qt::Key_Down, Qt::Key_Right} << u"zh_1"_qs << -1 << -1;
        QTest::addRow("left, back") << K {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left} << u"ru_1"_qs << -1 << -1;
        QTest::addRow("Enter picks a word, the keys go over")
            << K {Qt::Key_Down, Qt::Key_Return} << u"zh_1"_qs << 1 << -1;
        QTest::addRow("Space picks a meaning first, the keys go over")
            << K {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << u"ru_2"_qs << -1 << 2;
        QTest::addRow("a pair made") << K {Qt::Key_Return, Qt::Key_Return} << u"pair"_qs << -1 << -1;
    }
    void matchingByKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        QFETCH(int, left);
        QFETCH(int, right);
        open(numberedWords(3));
        rateAll(u"know"_qs);
        skipStage(Stage::sentenceFill);
        PAGE_WAIT(controller()->session().currentStage() == Stage::matching && item(u"ru_0"_qs)
            && item(u"ru_0"_qs)->hasActiveFocus());
        const MatchingGameData game = *controller()->answers()->matchingHelper()->gameData();
        if (focused == u"pair") {
            const bool paired = game.isRightPairing(game.russianOrder.at(0), game.chineseOrder.at(0));
            focused = paired ? u"ru_1"_qs : u"ru_0"_qs;
        }
        for (const int key : keys)
            m_nav->key(Qt::Key(key));
        QCOMPARE(m_nav->focused(), focused);
        QCOMPARE(controller()->answers()->matchingHelper()->selectedRuzezonIndex(), left);
        QCOMPARE(controller()->answers()->matchingHelper()->selectedChineseIndex(), right);
    }

    // A mouse fling moves between words where the stage allows it, and
    // does nothing on the preview.
    void swipes()
    {
        open(numberedWords(3));
        drag(300);
        step(800);
        QCOMPARE(controller()->session().currentStage(), Stage::wordDetail);
        QCOMPARE(controller()->session().currentWordIndex(), 0);
        rateAll(u"unknown"_qs);
        QCOMPARE(controller()->session().currentStage(), Stage::listening);
        drag(300);
        PAGE_WAIT(controller()->session().currentWordIndex() == 1);
        step(800);
        drag(-300);
        PAGE_WAIT(controller()->session().currentWordIndex() == 0);
    }

    // By keyboard alone: a rating by Tab and Enter; Esc asks mid-session,
    // "继续学习" keeps everything, "确认退出" leaves.
    void leavingMidSession()
    {
        open(numberedWords(3));
        QVERIFY(m_nav->tabTo(u"choice_know"_qs));
        m_nav->key(Qt::Key_Return);
        PAGE_WAIT(controller()->session().currentWordIndex() == 1);
        m_nav->key(Qt::Key_Escape);
        PAGE_WAIT(item(u"progressiveExitDialog"_qs));
        click(u"exitDialogStay"_qs);
        PAGE_WAIT(!item(u"progressiveExitDialog"_qs));
        QVERIFY(item(u"progressiveLearningPage"_qs));
        QCOMPARE(controller()->session().currentStage(), Stage::wordDetail);
        QCOMPARE(controller()->session().currentWordIndex(), 1);
        QCOMPARE(controller()->session().groups().at(0)->words.at(0)->userChoice, std::optional(UserChoice::know));

        m_nav->key(Qt::Key_Escape);
        PAGE_WAIT(item(u"progressiveExitDialog"_qs));
        click(u"exitDialogLeave"_qs);
        PAGE_WAIT(!item(u"progressiveLearningPage"_qs));
    }

    // The app bar's arrow closes without asking.
    void arrowClosesAtOnce()
    {
        open(numberedWords(2));
        click(u"appBarLeading"_qs);
        PAGE_WAIT(!item(u"progressiveLearningPage"_qs));
        QVERIFY(!item(u"progressiveExitDialog"_qs));
    }

    // Through every group to the completed view: its figures and buttons by
    // mode; a restart brings the preview back; Esc then closes at once.
    void completion_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addRow("new words") << false;
        QTest::addRow("review") << true;
    }
    void completion()
    {
        QFETCH(bool, review);
        open(numberedWords(6), review);
        for (int turn = 0; turn < 200 && !controller()->view().isCompleted; ++turn) {
            if (controller()->session().currentStage() == Stage::wordDetail)
                controller()->rateWord(int(UserChoice::know));
            else
                controller()->skipCurrentWord();
            step(ProgressiveLearningController::groupEndPauseMs + 100);
        }
        PAGE_WAIT(item(u"learningCompletion"_qs));
        const QJSValue record = item(u"learningCompletion"_qs)->property("completionData").value<QJSValue>();
        QCOMPARE(record.property(u"totalWords"_qs).toInt(), 6);
        QCOMPARE(record.property(u"correctCount"_qs).toInt(), 6);
        QCOMPARE(record.property(u"studyDuration"_qs).toInt(), 12 * 60000);
        QCOMPARE(shown(u"reviewAgainButton"_qs), review);
        QCOMPARE(shown(u"learnAgainButton"_qs), !review);
        QCOMPARE(LearningPages::textOf(item(u"groupChip"_qs)), QString());
        if (!review)
            grab(u"progressive-completed"_qs);
        // No current word: the feedback does nothing.
        click(u"feedbackButton"_qs);
        step(100);
        QVERIFY(!item(u"wordFeedbackSheet"_qs));

        click(review ? u"reviewAgainButton"_qs : u"learnAgainButton"_qs);
        PAGE_WAIT(item(u"wordDetailStage"_qs));
        QVERIFY(controller()->session().isPracticeMode());
        QCOMPARE(controller()->session().currentGroupIndex(), 0);

        for (int turn = 0; turn < 200 && !controller()->view().isCompleted; ++turn) {
            if (controller()->session().currentStage() == Stage::wordDetail)
                controller()->rateWord(int(UserChoice::know));
            else
                controller()->skipCurrentWord();
            step(ProgressiveLearningController::groupEndPauseMs + 100);
        }
        PAGE_WAIT(item(u"learningCompletion"_qs));
        m_nav->key(Qt::Key_Escape);
        PAGE_WAIT(!item(u"progressiveLearningPage"_qs));
        QVERIFY(!item(u"progressiveExitDialog"_qs));
    }
};

QY_REGISTER_TEST(TestProgressivePage);
#include "tst_progressive_page.moc"
