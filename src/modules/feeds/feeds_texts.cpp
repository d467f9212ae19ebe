/*
 * Chooses the greeting card's two lines by plain lookup, with no state: the hour picks a greeting,
 * and the date picks an entry of a fixed table through an index that stays inside it.
 */
#include "feeds_texts.h"

#include <array>

namespace {
// Several lines repeat on purpose: the list is kept as it is shown.
constexpr std::array<const char16_t *, 28> motivationalMessages = {
    u"今天学习了吗？继续加油！💪",
    u"俄语学习，从今天开始！🌟",
    u"每天进步一点点，离目标更近一步！📚",
    u"坚持就是胜利，加油亲爱的！🦢",
    u"学习俄语，发现新世界！🌍",
    u"今天的努力，明天的收获！✨",
    u"俄语不难，难的是坚持！💯",
    u"让我们一起征服俄语吧！🚀",
    u"学习俄语，发现新世界！🌍",
    u"今天的努力，明天的收获！✨",
    u"俄语不难，难的是坚持！💯",
    u"让我们一起征服俄语吧！🚀",
    u"学习俄语，发现新世界！🌍",
    u"今天的努力，明天的收获！✨",
    u"俄语不难，难的是坚持！💯",
    u"让我们一起征服俄语吧！🚀",
    u"学习俄语，发现新世界！🌍",
    u"今天的努力，明天的收获！✨",
    u"俄语不难，难的是坚持！💯",
    u"亲爱的，今天也很努力呢！💖",
    u"嘿！宝贝今天你也很努力哦！🌍",
    u"不要气馁，加油吧！✨",
    u"宝宝，请你记住难的是坚持！💯",
    u"我们的未来是星辰大海！🚀",
    u"你是最棒的！🌍",
    u"多背单词，多背句子！✨",
    u"不要放弃，坚持就是胜利！💯",
    u"加油加油加油 ！🚀",
};
} // namespace

namespace FeedsTexts {

QString greetingForHour(int hour)
{
    if (hour >= 5 && hour < 12)
        return QStringLiteral("Доброе утро! ☀️");
    if (hour >= 12 && hour < 18)
        return QStringLiteral("Добрый день! 🌤️");
    if (hour >= 18 && hour < 22)
        return QStringLiteral("Добрый вечер! 🌙");
    // Hours 22, 23 and 0 to 4 end here, as does a number outside 0 to 23.
    return QStringLiteral("Доброй ночи! ✨");
}

int motivationalIndexFor(const QDate &date)
{
    // 28 March gives (28 + 3) % 28 = 3, the fourth line. An invalid date has day and month 0 and
    // so gets index 0.
    return (date.day() + date.month()) % int(motivationalMessages.size());
}

QString motivationalMessageFor(const QDate &date)
{
    return QString::fromUtf16(motivationalMessages[std::size_t(motivationalIndexFor(date))]);
}

} // namespace FeedsTexts
