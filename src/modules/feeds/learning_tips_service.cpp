/*
 * Holds a fixed table of learning tips and draws a small random selection from it. `getRandomTips`
 * merely supplies a seed from the application clock, while `randomTips` does the shuffling and
 * cutting. A draw can therefore be repeated by passing the same seed.
 */
#include "learning_tips_service.h"

#include "framework/clock.h"
#include "framework/registry.h"

#include <algorithm>
#include <random>


const QList<LearningTipData> &LearningTipsService::allTips()
{
    // Built on the first call and then shared by reference for the rest of the run.
    static const QList<LearningTipData> tips{
        {u"语法理解"_qs, u"不要死记硬背语法规则，通过大量例句理解语法的实际应用，这样更容易掌握。"_qs, u"language"_qs},
        {u"科学学习法"_qs, u"每天学习15-20分钟俄语比一次性长时间的学习更有效，大脑能更好地记忆和巩固知识。"_qs,
         u"psychology"_qs},
        {u"多感官学习"_qs, u"学习时调动多种感官：看词卡、听发音、写字母、说出来，多通道输入加深记忆。"_qs, u"hearing"_qs},
        {u"间隔重复"_qs, u"使用间隔重复法复习单词，在即将遗忘时复习，能显著提高记忆效果。"_qs, u"schedule"_qs},
        {u"语境学习"_qs, u"在真实语境中学习词汇，通过句子和对话理解单词的用法，比单独背单词更有效。"_qs,
         u"chat_bubble"_qs},
        {u"发音练习"_qs, u"每天练习俄语发音，特别注意重音位置，正确的发音有助于听力理解。"_qs, u"record_voice_over"_qs},
        {u"音标掌握"_qs, u"熟练掌握俄语音标，这是准确发音的基础，建议从元音开始练习。"_qs, u"music_note"_qs},
        {u"词根记忆"_qs, u"学习俄语词根和词缀，掌握构词规律，能快速扩大词汇量。"_qs, u"extension"_qs},
        {u"同义词学习"_qs, u"学习同义词和近义词，丰富表达方式，提高语言运用的灵活性。"_qs, u"compare_arrows"_qs},
        {u"词频优先"_qs, u"优先学习高频词汇，这些词汇在日常交流中使用频率最高，实用性最强。"_qs, u"trending_up"_qs},
        {u"听力训练"_qs, u"每天听俄语音频，从慢速开始，逐渐提高语速，培养语感。"_qs, u"headphones"_qs},
        {u"影子跟读"_qs, u"跟着音频进行影子跟读，模仿语音语调，提高口语流利度。"_qs, u"record_voice_over"_qs},
        {u"阅读策略"_qs, u"阅读时先看标题和首尾段，了解大意后再细读，提高阅读效率。"_qs, u"auto_stories"_qs},
        {u"上下文推测"_qs, u"遇到生词时，通过上下文推测词义，培养阅读理解能力。"_qs, u"psychology_alt"_qs},
        {u"写作练习"_qs, u"每天写几句俄语，从简单句子开始，逐步提高写作水平。"_qs, u"edit_note"_qs},
        {u"句型积累"_qs, u"积累常用句型和表达方式，丰富写作素材，提高表达能力。"_qs, u"format_list_bulleted"_qs},
        {u"文化背景"_qs, u"了解俄罗斯文化背景，有助于理解语言中的文化内涵和表达习惯。"_qs, u"public"_qs},
        {u"习惯用语"_qs, u"学习俄语习惯用语和俚语，让表达更地道，更接近母语者水平。"_qs, u"emoji_emotions"_qs},
        {u"学习工具"_qs, u"善用学习工具，如词典、语法书、学习APP等，提高学习效率。"_qs, u"build"_qs},
        {u"学习记录"_qs, u"记录学习进度和难点，定期回顾总结，找出薄弱环节重点突破。"_qs, u"assessment"_qs},
        {u"坚持学习"_qs, u"语言学习需要长期坚持，保持学习热情，相信量变终会带来质变。"_qs, u"favorite"_qs},
        {u"错误学习"_qs, u"不要害怕犯错，错误是学习的一部分，从错误中学习进步更快。"_qs, u"error_outline"_qs},
        {u"目标设定"_qs, u"设定明确的学习目标，分阶段完成，让学习更有方向和动力。"_qs, u"flag"_qs},
    };
    return tips;
}

QList<LearningTipData> LearningTipsService::randomTips(quint64 seed)
{
    // A copy is shuffled, so the shared table keeps its order.
    QList<LearningTipData> shuffled = allTips();
    std::mt19937_64 generator(seed);
    // The generator's sequence is fixed by the C++ standard but the way `std::shuffle` uses it is
    // not, so a seed can give a different draw with another standard library.
    std::shuffle(shuffled.begin(), shuffled.end(), generator);
    // `first` must not be asked for more entries than the list has, hence the minimum. Shuffling
    // only rearranges entries, so a draw does not pick the same row twice.
    return shuffled.first(std::min<qsizetype>(tipsPerDraw, shuffled.size()));
}

QList<LearningTipData> LearningTipsService::getRandomTips() const
{
    // Two calls within the same millisecond share a seed and return the same tips.
    return randomTips(quint64(Clock::current().nowMs()));
}
