/*
 * Picks at most one greeting for the day and remembers in the store whether it was shown. Start-up
 * reads the stored mark and then decides the greeting once; the festivals of the exact year come
 * first, then the fixed dates, then the special dates, and the first match wins. The mark is a
 * date and a flag that count only together, so one from another day lapses without being erased.
 * Date keys in one common form tie the tables, the lookup and the stored mark together.
 */
#include "holiday_egg_service.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QHash>
#include <QSet>

namespace {
const QString holidayEggServiceTag = QStringLiteral("HolidayEggService");
constexpr qint64 dayMs = 86'400'000;

// The colour is written as 0xRRGGBB; fromRgb ignores the missing alpha and makes it opaque.
// Seconds become milliseconds, so 5 gives 5000.
HolidayInfo info(const char16_t *name, const char16_t *greeting, const char16_t *emoji, QRgb color, int seconds)
{
    return {QString::fromUtf16(name), QString::fromUtf16(greeting), QString::fromUtf16(emoji), QColor::fromRgb(color),
            seconds * 1000};
}

// No leading zeros: 5 January gives "1-5". The table keys must be written the same way, as "01-05"
// would not be found.
QString monthDay(QDate day)
{
    return QString::number(day.month()) + u'-' + QString::number(day.day());
}

const QHash<QString, HolidayInfo> &fixedTable()
{
    static const QHash<QString, HolidayInfo> table{
        {u"1-1"_qs, info(u"新年快乐", u"🎉 新年快乐！愿你在新的一年里俄语学习更上一层楼！", u"🎉", 0xFF6B6B, 5)},
        {u"2-14"_qs, info(u"情人节", u"💕 情人节快乐！愿俄语学习成为你最浪漫的爱好！", u"💕", 0xFF69B4, 4)},
        {u"3-8"_qs, info(u"妇女节", u"🌸 妇女节快乐！愿所有女性朋友在俄语学习中绽放光彩！", u"🌸", 0xFFB6C1, 4)},
        {u"4-1"_qs, info(u"愚人节", u"😄 愚人节快乐！今天学俄语可不是开玩笑哦！", u"😄", 0xFFD700, 3)},
        {u"5-1"_qs, info(u"劳动节", u"💪 劳动节快乐！学习俄语也是一种劳动，加油！", u"💪", 0x32CD32, 4)},
        {u"6-1"_qs, info(u"儿童节", u"🎈 儿童节快乐！保持童心，快乐学俄语！", u"🎈", 0x87CEEB, 4)},
        {u"9-10"_qs, info(u"教师节", u"👨🏫 教师节快乐！感谢所有俄语老师！", u"👨🏫", 0x9370DB, 4)},
        {u"10-1"_qs, info(u"国庆节", u"🎊 国庆节快乐！祖国繁荣昌盛，各位学习进步！", u"🎊", 0xFF4500, 5)},
        {u"12-25"_qs, info(u"圣诞节", u"🎄 圣诞节快乐！愿俄语学习带给你满满的收获！", u"🎄", 0x228B22, 4)},
        {u"4-23"_qs, info(u"世界读书日", u"📚 世界读书日快乐！阅读俄语书籍，开拓视野！", u"📚", 0x4169E1, 4)},
        {u"9-8"_qs, info(u"国际扫盲日", u"✍️ 国际扫盲日！学习俄语，提升文化素养！", u"✍️", 0x9370DB, 4)},
        {u"3-14"_qs, info(u"圆周率日", u"🥧 圆周率日快乐！数学与语言学习同样精彩！", u"🥧", 0x6495ED, 3)},
        {u"5-20"_qs, info(u"情人节", u"💻 网络情人节快乐！在数字时代学习俄语！", u"💻", 0x00CED1, 3)},
        {u"11-11"_qs, info(u"光棍节", u"🛒 光棍节快乐！单身的话更要好好学习俄语！", u"🛒", 0xFF69B4, 3)},
    };
    return table;
}

// The month-days that the lunar festivals take in some year of the table:
// outside that year they greet nobody.
const QSet<QString> &lunarMonthDays()
{
    static const QSet<QString> keys{u"1-29"_qs, u"5-31"_qs, u"8-6"_qs,  u"10-6"_qs, u"2-17"_qs, u"7-25"_qs,
                                    u"9-25"_qs, u"2-6"_qs,  u"5-9"_qs,  u"7-14"_qs, u"9-15"_qs, u"1-26"_qs,
                                    u"5-28"_qs, u"8-2"_qs,  u"10-3"_qs, u"2-13"_qs, u"5-18"_qs, u"7-22"_qs,
                                    u"9-22"_qs, u"2-2"_qs,  u"5-7"_qs,  u"7-11"_qs, u"9-12"_qs};
    return keys;
}

const QHash<QString, HolidayInfo> &yearTable()
{
    static const QHash<QString, HolidayInfo> table = [] {
        // The position in this array is what links a festival to its dates below, so reordering
        // one means reordering the other.
        const HolidayInfo festivals[] = {
            info(u"春节", u"🧧 春节快乐！新年新气象，俄语学习更上一层楼！", u"🧧", 0xFF0000, 5),
            info(u"端午节", u"🐉 端午节快乐！吃粽子，学俄语，传统文化与现代学习并重！", u"🐉", 0x8B4513, 4),
            info(u"七夕节", u"💕 七夕节快乐！牛郎织女相会，俄语学习也要坚持！", u"💕", 0xFF69B4, 4),
            info(u"中秋节", u"🌕 中秋节快乐！月圆人团圆，俄语学习不孤单！", u"🌕", 0xFFD700, 4),
            info(u"重阳节", u"🍂 重阳节快乐！登高望远，俄语学习步步高！", u"🍂", 0xD2691E, 4),
        };
        // year: the month-days of the five festivals, in the order above.
        const QHash<int, QStringList> dates{
            {2025, {u"1-29"_qs, u"5-31"_qs, u"8-6"_qs, u"10-6"_qs, u"10-30"_qs}},
            {2026, {u"2-17"_qs, u"5-20"_qs, u"7-25"_qs, u"9-25"_qs, u"10-19"_qs}},
            {2027, {u"2-6"_qs, u"5-9"_qs, u"7-14"_qs, u"9-15"_qs, u"10-8"_qs}},
            {2028, {u"1-26"_qs, u"5-28"_qs, u"8-2"_qs, u"10-3"_qs, u"10-27"_qs}},
            {2029, {u"2-13"_qs, u"5-18"_qs, u"7-22"_qs, u"9-22"_qs, u"10-16"_qs}},
            {2030, {u"2-2"_qs, u"5-7"_qs, u"7-11"_qs, u"9-12"_qs, u"10-5"_qs}},
        };
        QHash<QString, HolidayInfo> byDate;
        for (auto year = dates.cbegin(); year != dates.cend(); ++year) {
            // The second entry index is not checked, so a year may list at most five dates. For
            // 2025, i = 3 stores "2025-10-6" with the fourth festival, 中秋节.
            for (qsizetype i = 0; i < year->size(); ++i)
                byDate.insert(QString::number(year.key()) + u'-' + year->at(i), festivals[i]);
        }
        return byDate;
    }();
    return table;
}
} // namespace

QString HolidayInfo::toString() const
{
    return u"HolidayInfo(name: " + name + u", greeting: " + greeting + u", emoji: " + emoji + u")";
}

HolidayEggService::HolidayEggService(UserManager *users, QObject *parent)
    : Controller(parent), m_users(users), m_sharedUsers(!users)
{
}

// The store keeps this text as well, so a change of form would make a mark saved earlier today
// look like another day's.
QString HolidayEggService::dateKey(QDate day)
{
    return QString::number(day.year()) + u'-' + monthDay(day);
}

void HolidayEggService::onInit()
{
    Controller::onInit();
    // One reading of the clock serves both the stored mark and the greeting, so midnight cannot
    // fall between them.
    const QDateTime now = Clock::current().now();
    const QString today = dateKey(now.date());
    if (const SpService *store = SpService::to()) {
        setEnabledValue(storedEnabled.read(store));
        // A greeting shown on another day does not count for today.
        setHasShownToday(storedLastShownDate.read(store) == today && storedShownToday.read(store));
    }
    // The flag, not the pointer, tells which session to use: a manager that was passed in and has
    // since been destroyed leaves null here, which means no milestones rather than a switch to the
    // shared one.
    UserManager *users = m_sharedUsers ? UserManager::instance() : m_users.data();
    m_currentHoliday = holidayFor(now, users ? users->userInfo().startDate : std::nullopt);
    if (m_currentHoliday)
        Q_EMIT currentHolidayChanged();
}

void HolidayEggService::markEggAsShown()
{
    // Set before the writes, so a greeting is not due again in this run even when saving fails.
    setHasShownToday(true);
    const QString today = dateKey(Clock::current().now().date());
    if (SpService *store = SpService::to()) {
        // The result is held back so that the flag is written even when the date could not be.
        // Both are needed, as onInit accepts the flag only beside today's date.
        const bool dated = storedLastShownDate.write(store, today);
        if (!storedShownToday.write(store, true) || !dated) {
            LogUtils::printLog(holidayEggServiceTag, QStringLiteral("保存彩蛋显示状态失败: 无法写入存储"));
            return;
        }
    }
    LogUtils::printLog(holidayEggServiceTag, u"标记今日彩蛋已显示，日期: " + today);
}

std::optional<HolidayInfo> HolidayEggService::holidayFor(const QDateTime &now, const std::optional<QDateTime> &startDate)
{
    const QDate day = now.toLocalTime().date();
    if (const auto festival = yearTable().constFind(dateKey(day)); festival != yearTable().constEnd())
        return *festival;
    const QString key = monthDay(day);
    if (const auto fixed = fixedTable().constFind(key); fixed != fixedTable().constEnd())
        return *fixed;
    // A festival's date of another year: that year already answered above.
    if (lunarMonthDays().contains(key))
        return std::nullopt;
    // Days in the lunar set never get here, not even for a weekend: 31 May 2026 is a Sunday, but
    // "5-31" belongs to 2025's list, so it has no greeting.
    return specialDate(now, startDate);
}

// The order of the tests is the priority. Saturday 1 August 2026 gets the weekend greeting, not
// the one for the start of a month, and a milestone reached on a weekend, from the 28th on or up
// to the 3rd gives way to those.
std::optional<HolidayInfo> HolidayEggService::specialDate(const QDateTime &now, const std::optional<QDateTime> &startDate)
{
    const QDate day = now.toLocalTime().date();
    if (day.dayOfWeek() >= Qt::Saturday)
        return info(u"周末快乐", u"🌅 周末快乐！放松心情，轻松学俄语！", u"🌅", 0xFFA500, 3);
    if (day.day() >= 28)
        return info(u"月末冲刺", u"🏃‍♂️ 月末冲刺！坚持就是胜利，俄语学习加油！", u"🏃‍♂️", 0x8A2BE2, 3);
    if (day.day() <= 3)
        return info(u"月初新开始", u"🌱 月初新开始！制定新的俄语学习计划吧！", u"🌱", 0x20B2AA, 3);
    if (auto milestone = learningMilestone(now, startDate))
        return milestone;
    // Days 1 to 3 are already taken, and 11-11 is in the fixed table, so this answers for 4-4 to
    // 10-10 and 12-12. 7-7 stops here before the lucky days.
    if (day.day() == day.month())
        return info(u"对称日", u" 对称日快乐！数字的对称美，就像俄语学习的平衡！", u"", 0x9370DB, 3);
    if (day.day() == 7 || day.day() == 17 || day.day() == 27)
        return info(u"幸运日", u"🍀 幸运日！今天学习俄语一定会有好运！", u"🍀", 0x32CD32, 3);
    // The tests for a whole month come last because they would hide the single days above: 9 June
    // 2026 gets this greeting, while 17 June stays a lucky day.
    if (day.month() == 6)
        return info(u"夏日学习", u"☀️ 夏日学习季！炎炎夏日，俄语学习热情不减！", u"☀️", 0xFFD700, 3);
    if (day.month() == 12)
        return info(u"年末冲刺", u"🏃‍♂️ 年末冲刺！抓住最后一个月，俄语学习不放松！", u"🏃‍♂️", 0x8A2BE2, 3);
    return std::nullopt;
}

std::optional<HolidayInfo> HolidayEggService::learningMilestone(const QDateTime &now,
                                                                const std::optional<QDateTime> &startDate)
{
    if (!startDate || !startDate->isValid())
        return std::nullopt;
    // Counts full 24-hour periods since the start moment, not calendar days, as the division drops
    // the remainder. For a start on Monday at 20:00, the next Monday at 10:00 gives 6 and no
    // milestone; Tuesday at 10:00 gives 7. A start in the future gives zero or less and matches no
    // case.
    switch ((now.toMSecsSinceEpoch() - startDate->toMSecsSinceEpoch()) / dayMs) {
    case 7:
        return info(u"一周里程碑", u"🎉 恭喜！你已经坚持学习俄语一周了！", u"🎉", 0x00CED1, 4);
    case 15:
        return info(u"半月里程碑", u"🎯 学习里程碑！你已经坚持了半个月，继续加油！", u"🎯", 0x00CED1, 4);
    case 30:
        return info(u"一月里程碑", u"🏆 太棒了！你已经坚持学习俄语一个月了！", u"🏆", 0xFFD700, 5);
    case 100:
        return info(u"百日里程碑", u"💯 百日坚持！你已经学习俄语100天了！", u"💯", 0x32CD32, 5);
    case 365:
        return info(u"一年里程碑", u"🌟 一年坚持！你已经学习俄语一整年了！", u"🌟", 0x9370DB, 6);
    default:
        return std::nullopt;
    }
}
