/*
 * Opens the dancing-bear dialog and supplies its phrases. A fixed table of Russian and Chinese
 * pairs is read by index, and a repeating timer advances that index and signals the change, so the
 * dialog can ask for the new texts.
 */
#include "dancing_bear_easter_egg.h"

#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"

#include <QCoroTask>

#include <array>

namespace {
struct Phrase
{
    const char16_t *russian;
    const char16_t *chinese;
};

constexpr std::array<Phrase, 6> phrases{{
    {u"Привет! Я танцующий медведь! 🐻", u"你好！我是跳舞的狗熊！"},
    {u"Давай потанцуем вместе! 💃", u"让我们一起跳舞吧！"},
    {u"Изучай русский каждый день! 📚", u"每天学习俄语！"},
    {u"Ты молодец! Продолжай! 🌟", u"你真棒！继续加油！"},
    {u"Русский язык прекрасен! ❤️", u"俄语太美妙了！"},
    {u"До встречи! Учись с удовольствием! 👋", u"再见！愉快地学习吧！"},
}};

const Phrase &phraseAt(int index)
{
    const int n = int(phrases.size());
    // In C++ the remainder keeps the sign of the dividend, hence the second step: for -1 of 6, -1
    // + 6 = 5 selects the last phrase, and 6 wraps to 0. No int index can fall outside the table.
    return phrases.at(size_t(((index % n) + n) % n));
}
} // namespace

void DancingBearEasterEgg::show()
{
    Navigation &navigation = Navigation::instance();
    // A dialog needs a window to appear in; without one the call does nothing.
    if (!navigation.hasWindow())
        return;
    LogUtils::printLog(QStringLiteral("DancingBearEasterEgg"), QStringLiteral("显示跳舞狗熊彩蛋"));
    DialogOptions options;
    options.barrierDismissible = true;
    options.ownBackground = true; // the card draws the dialog's rounded shape
    options.barrierColor = QStringLiteral("#99000000"); // black at 60 %
    // Nobody waits for the dialog's result.
    navigation.showDialog(QUrl(QLatin1String(dialogUrl)), {}, options);
}

DancingBearPhrases::DancingBearPhrases(QObject *parent) : QObject(parent)
{
    Timers::every(intervalMs, this, [this] {
        // Wraps before signalling, so listeners see 5 followed by 0 and not 6.
        m_index = (m_index + 1) % count();
        Q_EMIT indexChanged();
    });
}

int DancingBearPhrases::count()
{
    return int(phrases.size());
}

QString DancingBearPhrases::russian(int index)
{
    return QString::fromUtf16(phraseAt(index).russian);
}

QString DancingBearPhrases::chinese(int index)
{
    return QString::fromUtf16(phraseAt(index).chinese);
}
