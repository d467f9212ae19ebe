/*
 * Checks the pure functions behind the word-book card and the guide, with tables of inputs and
 * expected results and no server or window. A category is turned into an icon and a colour, a
 * title into its short form, and learning counts into button labels, hints and a percentage. The
 * guide's part takes rectangles and returns the area to highlight, or nothing when there is no
 * usable target. The rows share no state, so they can be read and extended one by one.
 */
#include "domain/learning/learning_progress.h"
#include "modules/vocabulary/utils/vocabulary_book_icon_utils.h"
#include "modules/vocabulary/utils/vocabulary_guide.h"
#include "test_support.h"

#include <QColor>
#include <QRectF>
#include <QTest>

// The guide's tables store optional rectangles in QVariant cells, which requires the type to be
// known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<QRectF>)

namespace {
// Builds a progress value from three counts. The fraction is not capped, so 21 of 20 gives 1.05,
// and a total of 0 gives 0 instead of a division by zero.
LearningProgress progressOf(int learned, int total, int due)
{
    LearningProgress progress;
    progress.learnedWords = learned;
    progress.totalWords = total;
    progress.wordReviewCount = due;
    progress.progressPercentage = total >= 1 ? double(learned) / total : 0;
    return progress;
}
} // namespace

// The word-book card's tables and texts, and where the guide cuts its window.
class TestVocabularyCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Many categories contain several key words, so some rows pin which rule wins as well as the
    // icon itself. A new rule placed too early in the lookup would show up here.
    void icon_data()
    {
        // A QVariant and not a QString, so that the last row can pass no category at all.
        QTest::addColumn<QVariant>("category");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("colour");
        // The row name goes through "%s" so that a percent sign in it would not be read as a
        // format. Latin-1 is enough because icon names and colour codes are ASCII.
        const auto row = [](const char *name, QVariant category, const char *icon, const char *colour) {
            QTest::addRow("%s", name) << category << QString::fromLatin1(icon) << QColor(QString::fromLatin1(colour));
        };
        row("basic", u"基础俄语"_qs, "school", "#5C6BC0");
        row("high school", u"高中必修"_qs, "school", "#FF9800");
        row("trade", u"外贸函电"_qs, "business_center", "#9C27B0");
        // This category also contains 俄语, which alone gives the icon "language" and #3F51B5; the
        // university rule has to be matched before it.
        row("university before language", u"大学俄语"_qs, "school", "#1565C0");
        row("shared", u"用户分享"_qs, "share", "#00897B");
        // Shares its icon with the fallback, so the colour alone, #607D8B against #5C6BC0, tells a
        // known "other" category from an unknown one.
        row("other", u"其它"_qs, "book", "#607D8B");
        // Surrounding spaces and letter case must not matter: "  Business " gets the same pair as
        // the Chinese trade category above.
        row("Business, spaced", u"  Business "_qs, "business_center", "#9C27B0");
        row("juniorhigh", u"JuniorHigh"_qs, "school", "#FF9800");
        row("daily", u"日常生活"_qs, "home", "#2196F3");
        row("animals", u"动物"_qs, "pets", "#4CAF50");
        row("plants", u"植物"_qs, "eco", "#009688");
        row("it", u"IT"_qs, "computer", "#0D47A1");
        row("film", u"影视俄语"_qs, "movie", "#E91E63");
        row("class", u"课堂用语"_qs, "class", "#FF5722");
        row("adjectives", u"形容词"_qs, "text_fields", "#673AB7");
        // Verbs and language share the colour #3F51B5, so the icon alone shows that the verb rule
        // was matched first.
        row("verbs before language", u"俄语动词"_qs, "format_quote", "#3F51B5");
        row("key words", u"重点"_qs, "star", "#FFC107");
        row("listening", u"视听说"_qs, "headphones", "#F44336");
        row("textbook", u"走遍俄罗斯"_qs, "menu_book", "#5C6BC0");
        row("language", u"俄语"_qs, "language", "#3F51B5");
        row("vocabulary", u"词汇"_qs, "library_books", "#00BCD4");
        row("course", u"教程"_qs, "menu_book", "#FF9800");
        row("unknown", u"烹饪"_qs, "book", "#5C6BC0");
        // An invalid QVariant must end in the same fallback as an unknown text.
        row("none", QVariant(), "book", "#5C6BC0");
    }
    void icon()
    {
        QFETCH(QVariant, category);
        QFETCH(QString, icon);
        QFETCH(QColor, colour);
        QCOMPARE(VocabularyBookIconUtils::getBookIcon(category), icon);
        QCOMPARE(VocabularyBookIconUtils::themeColor(category), colour);
    }

    // The limit is four characters as a reader sees them, not four UTF-16 units, so accents and
    // emoji must not be split or counted twice.
    void shortTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addRow("four kept") << u"大学俄语"_qs << u"大学俄语"_qs;
        QTest::addRow("five cut, nothing appended") << u"大学俄语四"_qs << u"大学俄语"_qs;
        // Seven UTF-16 units but five visible characters: each accent belongs to the letter before
        // it. The cut drops just the last letter and leaves six units, accents included.
        QTest::addRow("combining marks count once") << u"до\u0301м\u0301ик"_qs << u"до\u0301м\u0301и"_qs;
        // Six UTF-16 units, since each emoji takes a surrogate pair, yet four characters, so
        // nothing is cut.
        QTest::addRow("emoji pairs count once") << u"\U0001F4DA\U0001F4D6ab"_qs << u"\U0001F4DA\U0001F4D6ab"_qs;
        QTest::addRow("empty") << QString() << QString();
    }
    void shortTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(VocabularyBookIconUtils::getShortTitle(title), shown);
    }

    // An empty expected hint means that the button has nothing to explain. The rows cover the ways
    // learned, total and due counts combine, including inconsistent ones.
    void buttons_data()
    {
        QTest::addColumn<LearningProgress>("progress");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("startHint");
        QTest::addColumn<QString>("review");
        QTest::addColumn<QString>("reviewHint");
        QTest::addColumn<QString>("percent");
        // With 0 of 0 the start label reads as finished, but the hint asks for words to be added
        // instead of congratulating.
        QTest::addRow("empty book") << progressOf(0, 0, 0) << u"已完成学习"_qs << u"词书中还没有单词，请先添加单词哦~"_qs
                                    << u"暂无复习内容"_qs << u"还没有开始学习，点击\"开始学习\"开始你的俄语之旅吧！"_qs << u"0.0%"_qs;
        // The label counts the words still to learn, 300 - 12 = 288, and 12 / 300 = 0.04 is shown
        // as 4.0% with one decimal.
        QTest::addRow("learning, nothing due") << progressOf(12, 300, 0) << u"开始学习(288)"_qs << QString()
                                               << u"暂无复习内容"_qs << u"当前无需复习，继续学习新单词吧！"_qs << u"4.0%"_qs;
        QTest::addRow("learning, words due") << progressOf(12, 300, 5) << u"开始学习(288)"_qs << QString()
                                             << u"复习模式(5)"_qs << QString() << u"4.0%"_qs;
        QTest::addRow("finished, words due") << progressOf(20, 20, 2) << u"已完成学习"_qs
                                             << u"🎉 恭喜！你已完成《基础》的学习，可以进行复习巩固记忆"_qs << u"复习模式(2)"_qs
                                             << QString() << u"100.0%"_qs;
        QTest::addRow("finished, all mastered") << progressOf(20, 20, 0) << u"已完成学习"_qs
                                                << u"🎉 恭喜！你已完成《基础》的学习，可以进行复习巩固记忆"_qs << u"暂无复习内容"_qs
                                                << u"太棒了！所有单词都已掌握，继续保持！"_qs << u"100.0%"_qs;
        // One word too many must not show as -1 left: the label stays finished while the
        // percentage goes past the end, 21 / 20 = 105.0%.
        QTest::addRow("more learned than held") << progressOf(21, 20, 0) << u"已完成学习"_qs
                                                << u"🎉 恭喜！你已完成《基础》的学习，可以进行复习巩固记忆"_qs << u"暂无复习内容"_qs
                                                << u"太棒了！所有单词都已掌握，继续保持！"_qs << u"105.0%"_qs;
    }
    void buttons()
    {
        QFETCH(LearningProgress, progress);
        QFETCH(QString, start);
        QFETCH(QString, startHint);
        QFETCH(QString, review);
        QFETCH(QString, reviewHint);
        QFETCH(QString, percent);
        const int learned = progress.learnedWords;
        const int total = progress.totalWords;
        QCOMPARE(VocabularyBookIconUtils::startLabel(learned, total), start);
        // The book's title is passed in because the finished hint quotes it between 《 and 》.
        QCOMPARE(VocabularyBookIconUtils::startHint(learned, total, u"基础"_qs), startHint);
        QCOMPARE(VocabularyBookIconUtils::reviewLabel(progress.wordReviewCount), review);
        QCOMPARE(VocabularyBookIconUtils::reviewHint(learned, total, progress.wordReviewCount), reviewHint);
        QCOMPARE(VocabularyBookIconUtils::percentText(progress.progressPercentage), percent);
    }

    // When a tab has no usable rectangle, its place is worked out from the bar. For a bar 432 wide
    // at x 0, the expected windows are 92 wide and start at 20 + 100 * index, so index 3 starts at
    // 320 and ends at 412, leaving 20 on both sides. They start 64 below the bar's top, 100 + 64 =
    // 164, and are 75 high.
    void guideWindow_data()
    {
        QTest::addColumn<std::optional<QRectF>>("target");
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<std::optional<QRectF>>("tab");
        QTest::addColumn<std::optional<QRectF>>("window");
        const QRectF bar(0, 100, 432, 180);
        // A mode index of -1 means that the step is not about a single tab, so the target's own
        // rectangle is returned unchanged.
        QTest::addRow("tab bar itself") << std::optional(bar) << -1 << std::optional<QRectF>() << std::optional(bar);
        QTest::addRow("first tab estimated") << std::optional(bar) << 0 << std::optional<QRectF>()
                                             << std::optional(QRectF(20, 164, 92, 75));
        QTest::addRow("second tab estimated") << std::optional(bar) << 1 << std::optional<QRectF>()
                                              << std::optional(QRectF(120, 164, 92, 75));
        QTest::addRow("tab laid out") << std::optional(bar) << 2 << std::optional(QRectF(230, 170, 90, 64))
                                      << std::optional(QRectF(230, 170, 90, 64));
        // A tab that exists but has zero size counts as not laid out, so the estimate for index 3
        // replaces it.
        QTest::addRow("tab without size estimated") << std::optional(bar) << 3 << std::optional(QRectF(0, 0, 0, 0))
                                                    << std::optional(QRectF(320, 164, 92, 75));
        QTest::addRow("button") << std::optional(QRectF(300, 20, 36, 36)) << -1 << std::optional<QRectF>()
                                << std::optional(QRectF(300, 20, 36, 36));
        QTest::addRow("not on screen keeps the window") << std::optional<QRectF>() << -1 << std::optional<QRectF>()
                                                        << std::optional<QRectF>();
        // Zero width is enough to make a target unusable, even though the height is 20.
        QTest::addRow("no size keeps the window") << std::optional(QRectF(10, 10, 0, 20)) << -1
                                                  << std::optional<QRectF>() << std::optional<QRectF>();
    }
    void guideWindow()
    {
        QFETCH(std::optional<QRectF>, target);
        QFETCH(int, modeIndex);
        QFETCH(std::optional<QRectF>, tab);
        QFETCH(std::optional<QRectF>, window);
        QCOMPARE(VocabularyGuide::highlightFor(target, modeIndex, tab), window);
    }

    // Pins the guide's order through its icons. The icon add_circle_outline appears twice, so the
    // targets of the last two steps are checked as well.
    void guideSteps()
    {
        const QList<VocabularyGuideStep> steps = VocabularyGuide::steps();
        QStringList icons;
        QStringList targets;
        for (const VocabularyGuideStep &step : steps) {
            icons << step.icon;
            targets << step.target;
        }
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE(icons, (QStringList{"add_circle_outline", "book", "style", "format_quote", "trending_up",
                                     "add_circle_outline", "settings"}));
        // Of seven steps, mid(5) leaves indexes 5 and 6, the two that point at buttons.
        QCOMPARE(targets.mid(5), (QStringList{"addBookButton", "settingsButton"}));
    }
};

QY_REGISTER_TEST(TestVocabularyCard);
#include "tst_vocabulary_card.moc"
