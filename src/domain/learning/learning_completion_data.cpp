/*
 * Picks the completion screen's wording, builds the record that QML shows, and shares a run's
 * poster. create() reads the view's fields, asks generate() for title and subtitle, and returns a
 * frozen object. shareAchievement() later reads plain values back from such a record and starts
 * the share coroutine, which reports a failure in a snack bar. The wording comes from two tables
 * of accuracy bands, one for reviews and one for new words.
 */
#include "learning_completion_data.h"

#include "domain/statistics/share_poster_service.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "logging/log_utils.h"

#include <QCoroTask>
#include <QJSEngine>

namespace {
struct Band
{
    // Lowest accuracy in percent that belongs to the band, itself included.
    double from;
    QString title;
    QString shortText;
    // The long form around the count; empty: the short form serves both.
    QString before;
    QString after;
};

// The bands must run from high to low, since generate() takes the first that fits, and must end
// with one from 0, since it uses the match without checking for the end of the list.
const QList<Band> &reviewBands()
{
    static const QList<Band> bands{
        {90, QStringLiteral("完美复习！"), QStringLiteral("太棒了！复习单词几乎全对，继续保持这股冲劲💪"),
         QStringLiteral("太优秀了！"), QStringLiteral("个单词复习全部掌握，你就是学习之星🌟")},
        {75, QStringLiteral("复习完成！"), QStringLiteral("做得很好！大部分单词都掌握了，继续加油✨"),
         QStringLiteral("真不错！完成了"), QStringLiteral("个单词的复习，正确率很棒🎉")},
        {50, QStringLiteral("复习完成！"),
         QStringLiteral("不错的表现！有些单词需要再加强，但你已经很棒了💪，继续坚持就是胜利"), {}, {}},
        {0, QStringLiteral("复习完成！"), QStringLiteral("敢于挑战就很棒！每次复习都是进步，坚持下去你会越来越强"), {}, {}},
    };
    return bands;
}

const QList<Band> &newWordBands()
{
    // Has to stand before the table, whose initialiser copies it into each band.
    static const QString title = QStringLiteral("学习完成！");
    static const QList<Band> bands{
        {90, title, QStringLiteral("真优秀！新单词学习效果超棒，继续保持💎"), QStringLiteral("太厉害了！"),
         QStringLiteral("个新单词轻松掌握，你是语言天才🌟")},
        {75, title, QStringLiteral("做得很好！新单词掌握得不错，继续加油✨"), QStringLiteral("真不错！完成了"),
         QStringLiteral("个新单词的学习，表现很棒🎊")},
        {50, title, QStringLiteral("不错的开始！新单词有点难，但你已经迈出了重要一步💪，坚持就是胜利"), {}, {}},
        {0, title, QStringLiteral("敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好"), {}, {}},
    };
    return bands;
}

// A field that is absent or not a function becomes null, so the view has one value to test for
// before calling.
QJSValue callbackOf(const QJSValue &fields, const char *name)
{
    const QJSValue value = fields.property(QString::fromLatin1(name));
    return value.isCallable() ? value : QJSValue(QJSValue::NullValue);
}

// Takes the title by value so that the coroutine frame owns it across the await.
QCoro::Task<> share(int correctCount, bool isReview, QString title, int totalWords, double accuracy)
{
    const QString tag = QStringLiteral("LearningShareService");
    LogUtils::printLog(tag, QStringLiteral("开始分享学习成就海报"));
    // Taken before the await to notice whether the interface went away while the share was under
    // way; in that case the outcome is dropped without a log line or a snack bar.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    // The order of the numbers differs from this function's own parameters: the total comes before
    // the correct count here.
    const ShareOutcome shared
        = co_await SharePosterService::shareLearningPoster(std::move(title), totalWords, correctCount, accuracy, isReview);
    if (!root)
        co_return;
    if (!shared) {
        LogUtils::printLog(tag, QStringLiteral("分享异常: 分享未完成"), {}, LogLevel::Warning);
        NoticeCenter::instance().showSnackbar(QStringLiteral("分享失败"), QStringLiteral("分享功能暂时不可用，请稍后重试"),
                                              2000);
        co_return;
    }
    LogUtils::printLog(tag, QStringLiteral("学习成就海报分享完成"));
}
} // namespace

LearningEncouragement LearningEncouragement::generate(int correctCount, bool isReviewMode, int totalWords)
{
    // The cast keeps the division from truncating: 18 of 20 gives 90, where integer division would
    // give 0. A total below 1 skips the division and counts as 0.
    const double accuracy = totalWords >= 1 ? double(correctCount) / totalWords * 100 : 0;
    const QList<Band> &bands = isReviewMode ? reviewBands() : newWordBands();
    // The test for 0 makes the last band accept whatever is left, even an accuracy below 0.
    const Band &band = *std::find_if(bands.begin(), bands.end(), [accuracy](const Band &b) {
        return accuracy >= b.from || b.from == 0;
    });
    // 18 of 20 in a review reaches the first band and the long form, with "20" between its two
    // halves. 9 of 10 reaches the same band but keeps the short text, and 13 of 20 lands in the
    // band from 50, which has no long form.
    const bool longForm = totalWords >= longFormFrom && !band.before.isEmpty();
    return {band.title, longForm ? band.before + QString::number(totalWords) + band.after : band.shortText};
}

QJSValue LearningCompletionData::create(const QJSValue &fields) const
{
    // The record can only be made in the engine this object belongs to; without one the result is
    // undefined.
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return {};
    const int totalWords = fields.property(QStringLiteral("totalWords")).toInt();
    const int correctCount = fields.property(QStringLiteral("correctCount")).toInt();
    const bool isReviewMode = fields.property(QStringLiteral("isReviewMode")).toBool();
    const LearningEncouragement words = LearningEncouragement::generate(correctCount, isReviewMode, totalWords);

    QJSValue record = engine->newObject();
    record.setProperty(QStringLiteral("title"), words.title);
    record.setProperty(QStringLiteral("subtitle"), words.subtitle);
    record.setProperty(QStringLiteral("totalWords"), totalWords);
    record.setProperty(QStringLiteral("correctCount"), correctCount);
    record.setProperty(QStringLiteral("wrongCount"), fields.property(QStringLiteral("wrongCount")).toInt());
    // Copied as the view gave it, whereas the wording above rests on the accuracy that generate()
    // works out from the counts.
    record.setProperty(QStringLiteral("accuracy"), fields.property(QStringLiteral("accuracy")).toNumber());
    const double duration = fields.property(QStringLiteral("studyDuration")).toNumber();
    // A missing duration reads as NaN, which is stored as 0 like an infinite one.
    record.setProperty(QStringLiteral("studyDuration"), std::isfinite(duration) ? duration : 0.0);
    record.setProperty(QStringLiteral("isReviewMode"), isReviewMode);
    for (const char *name : {"onFinish", "onShare", "onReviewAgain", "onLearnAgain", "onAdjustTarget"})
        record.setProperty(QString::fromLatin1(name), callbackOf(fields, name));
    // Freezing comes last because properties can no longer be added or changed afterwards.
    // Object.freeze returns the object it was given, so the result is the record itself.
    const QJSValue freeze = engine->globalObject().property(QStringLiteral("Object")).property(QStringLiteral("freeze"));
    return freeze.call({record});
}

void LearningShareService::shareAchievement(const QJSValue &record) const
{
    // The task is not awaited, so this returns while the share may still be running. Everything is
    // read from the record here, and the coroutine keeps no reference to it.
    share(record.property(QStringLiteral("correctCount")).toInt(),
          record.property(QStringLiteral("isReviewMode")).toBool(),
          record.property(QStringLiteral("title")).toString(), record.property(QStringLiteral("totalWords")).toInt(),
          record.property(QStringLiteral("accuracy")).toNumber());
}
