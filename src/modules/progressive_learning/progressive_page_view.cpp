/*
 * Turns learning stages, groups and words into plain records for display and decides the page's
 * rules from its arguments alone. The of() functions build the records, while the ProgressivePage
 * functions choose the body, the empty state, the completion figures and the text cuts. No state
 * is kept between calls, so they can run in any order.
 */
#include "progressive_page_view.h"

namespace {
// A text that is there and says something; blank server texts drop their line.
std::optional<QString> progressivePageText(const std::optional<QString> &text)
{
    // Trimming serves the test only; a text that passes keeps its outer spaces.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

ProgressiveStageInfo ProgressiveStageInfo::of(LearningStage stage)
{
    struct Row
    {
        const char16_t *title, *description, *icon;
    };
    // The stage's numeric value is the row index, so the rows must keep the order of the enum, and
    // a new stage needs its row at the matching place.
    static constexpr Row rows[] = {
        {u"单词预览", u"预览单词，熟悉基本信息和例句", u"visibility"},
        {u"听音选词", u"听音辨词，训练听力识别能力", u"headphones"},
        {u"四选一测试", u"通过四选一测试，检验记忆效果", u"quiz"},
        {u"复习答错单词", u"复习四选一答错的单词，巩固记忆", u"refresh"},
        {u"单词拼写", u"拼写单词，强化记忆和拼写能力", u"keyboard"},
        {u"复习拼写错误", u"复习拼写错误的单词，加深印象", u"edit_note"},
        {u"例句填空", u"例句填空，强化单词语境应用", u"article"},
        {u"单词对对碰", u"单词匹配游戏，提升反应速度", u"group_work"},
        {u"学习完成", u"恭喜完成！查看学习报告", u"check_circle"},
    };
    const Row &row = rows[int(stage)];
    return {QString::fromUtf16(row.title), QString::fromUtf16(row.description), QString::fromUtf16(row.icon)};
}

ProgressivePageLayout ProgressivePageLayout::of(qreal width, qreal height)
{
    // A square window, or one exactly 600 wide, keeps the default narrow layout. 1000 by 700 gives
    // 1200, 24 and 280; 1300 by 700 gives 1400, 32 and 320.
    if (!(width > height && width > 600))
        return {};
    const bool veryWide = width > 1200;
    return {true, veryWide ? 1400 : 1200, veryWide ? 32 : 24, veryWide ? 320 : 280};
}

ProgressiveProgressView ProgressiveProgressView::of(
    const ProgressiveGroupPtr &group, int groupIndex, const std::optional<MatchingGameData> &game)
{
    if (!group)
        return {};
    // Until a game exists, the matching stage too is measured by its words and stage index.
    const bool matching = group->currentStage == LearningStage::matching && game;
    const int total = matching ? int(game->pairs.size()) : int(group->getWordsForCurrentStage().size());
    const int position = matching ? game->rightCount() : group->currentStageIndex;
    // Three right pairs of four give 0.75. An empty stage skips the division and reads as full,
    // and the clamp holds a position past the end at 1.
    return {true, position, total, total == 0 ? 1.0 : std::clamp(double(position) / double(total), 0.0, 1.0),
        groupIndex + 1};
}

ProgressiveWordView ProgressiveWordView::of(const LearningWordData &data)
{
    ProgressiveWordView view;
    view.id = data.id;
    view.word = data.word;
    view.translation = data.translation;
    view.pronunciation = progressivePageText(data.pronunciation);
    view.partOfSpeech = progressivePageText(data.partOfSpeech);
    // A blank description counts as missing and gives way to the explanation; if both are blank
    // the result is an empty string, not null.
    view.explanation
        = progressivePageText(data.description).value_or(progressivePageText(data.explanation).value_or(QString()));
    view.exampleSentence = progressivePageText(data.exampleSentence);
    view.exampleTranslation = progressivePageText(data.exampleTranslation);
    view.ruzezon = hasCyrillic(data.word);
    view.language = languageOf(data.word);
    view.exampleLanguage = languageOf(view.exampleSentence.value_or(QString()));
    return view;
}

QString ProgressivePage::bodyOf(bool loading, bool empty, bool completed, bool hasGroups)
{
    // The order matters: loading hides every other state, and an empty session wins over a
    // completed one.
    if (loading)
        return QStringLiteral("loading");
    if (empty)
        return QStringLiteral("empty");
    if (completed)
        return QStringLiteral("completed");
    return hasGroups ? QStringLiteral("stage") : QStringLiteral("done");
}

LearningEmptyView ProgressivePage::emptyView(std::optional<LearningEmptyReason> reason)
{
    // A missing reason becomes unknown, which leaves the switch for the load-failure text at the
    // end.
    switch (reason.value_or(LearningEmptyReason::unknown)) {
    case LearningEmptyReason::dailyGoalCompleted:
        return {QStringLiteral("completed"), QStringLiteral("今日学习目标已达上限"),
            QStringLiteral("您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗"),
            QStringLiteral("flag_circle"), true, QStringLiteral("先去复习"), QStringLiteral("home")};
    case LearningEmptyReason::noReviewContent:
        return {QStringLiteral("noReview"), QStringLiteral("当前没有需要复习的内容"),
            QStringLiteral("系统会在合适的时间提醒你复习，耐心等待即可～"), QStringLiteral("calendar_today"), false, {},
            {}};
    case LearningEmptyReason::noLearningContent:
        return {QStringLiteral("noContent"), QStringLiteral("暂无新的学习内容"),
            QStringLiteral("该词书暂无可学习单词，试试切换其他词书或稍后再来。"), QStringLiteral("menu_book"), false,
            {}, {}};
    case LearningEmptyReason::unknown:
        break;
    }
    return {QStringLiteral("noContent"), QStringLiteral("学习内容加载失败"),
        QStringLiteral("可能是网络波动导致，请稍后重试或返回学习计划页面。"), QStringLiteral("wifi_off"), false, {},
        {}};
}

bool ProgressivePage::isMastered(const ProgressiveLearningWord &word)
{
    // The learner's own "know" settles it, even against wrong test results.
    if (word.userChoice == UserChoice::know)
        return true;
    int taken = 0;
    int right = 0;
    // Listening and sentence fill do not count.
    for (const std::optional<bool> &test : {word.multipleChoiceCorrect, word.spellingCorrect, word.matchingCorrect}) {
        // A test not taken lowers nothing: it stays out of both counts.
        if (!test)
            continue;
        ++taken;
        right += *test ? 1 : 0;
    }
    // With at most three tests, one wrong answer is enough to miss 0.7: two of three is about
    // 0.67, one of two is 0.5. A word without tests isn't mastered.
    return taken > 0 && double(right) / double(taken) >= 0.7;
}

LearningCompletionFigures ProgressivePage::completionFigures(const ProgressiveGroupList &groups)
{
    int total = 0;
    int mastered = 0;
    for (const ProgressiveGroupPtr &group : groups) {
        for (const ProgressiveWordPtr &word : group->words) {
            ++total;
            mastered += isMastered(*word) ? 1 : 0;
        }
    }
    const double accuracy = total < 1 ? 0.0 : double(mastered) / double(total) * 100.0;
    // Words without any test land in the third figure as well, being not mastered. Eight words
    // with six mastered give 6, 8, 2, 75.0, 8 and 16.
    return {mastered, total, total - mastered, accuracy, total, total * 2};
}

bool ProgressivePage::swipes(LearningStage stage)
{
    return stage != LearningStage::wordDetail && stage != LearningStage::multipleChoice
        && stage != LearningStage::spelling;
}

int ProgressivePage::swipeDirection(qreal velocity)
{
    return velocity > 0 ? 1 : (velocity < 0 ? -1 : 0);
}

QString ProgressivePage::groupChip(int groupIndex, int groupCount)
{
    if (groupIndex < 0 || groupIndex >= groupCount)
        return {};
    return u"第" + QString::number(groupIndex + 1) + u'/' + QString::number(groupCount) + u"组";
}

QString ProgressivePage::explanationText(const QString &text, bool expanded)
{
    // Past this return the text has at least 101 code units, so reading index 99 below stays in
    // range.
    if (expanded || !explanationCollapses(text))
        return text;
    // If a surrogate pair sits at 99 and 100, the cut moves back to 99 and the whole pair is left
    // out.
    qsizetype cut = explanationPreviewLength;
    // Never half a character outside the basic plane.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

