/*
 * Supplies the guide's texts, works out the rectangle each step highlights and remembers whether
 * the guide was finished. QML walks through the list of steps and passes the rectangles of a
 * step's target and mode tab to the highlight calculation, which needs no state of its own. The
 * one stored value is the completion flag: marking completion sets it, and the delayed start reads
 * it before it arms its timer.
 */
#include "vocabulary_guide.h"

#include "base/sp_service.h"
#include "framework/clock.h"

#include <QPointer>
#include <QQuickItem>

#include <QQmlEngine>

namespace {
std::optional<QRectF> laidOut(const QVariant &value)
{
    // Anything that is not a rectangle with a positive width and height counts as not laid out, so
    // callers need to test only for nullopt.
    if (!value.isValid() || value.isNull() || !value.canConvert<QRectF>())
        return std::nullopt;
    const QRectF rect = value.toRectF();
    return rect.isEmpty() ? std::nullopt : std::optional(rect);
}

VocabularyGuideStep step(const QString &title, const QString &description, const QString &target, int modeIndex)
{
    static const QStringList modeIcons{QStringLiteral("book"), QStringLiteral("style"),
                                       QStringLiteral("format_quote"), QStringLiteral("trending_up")};
    // The target picks the icon first, and a modeIndex from 0 to 3 then overrides it. The opening
    // step has -1 and points at the tabs, so it keeps "add_circle_outline".
    QString icon = target == u"settingsButton" ? QStringLiteral("settings") : QStringLiteral("add_circle_outline");
    if (modeIndex >= 0 && modeIndex < modeIcons.size())
        icon = modeIcons.at(modeIndex);
    return {title, description, target, modeIndex, icon};
}
} // namespace

VocabularyGuide *VocabularyGuide::create(QQmlEngine *engine, QJSEngine *)
{
    return new VocabularyGuide(engine);
}

QList<VocabularyGuideStep> VocabularyGuide::steps()
{
    const QString tabs = QStringLiteral("learningModeTabs");
    return {
        step(QStringLiteral("四种学习模式"), QStringLiteral("点击下方按钮切换不同学习模式，每种模式都有独特的学习方式"),
             tabs, -1),
        step(QStringLiteral("传统学习模式"),
             QStringLiteral("点击切换到此模式。经典四选一测试，通过选择题巩固词汇记忆，适合需要反复练习的学习者"), tabs,
             0),
        step(QStringLiteral("单词闪卡模式"),
             QStringLiteral("点击切换到此模式。快速翻看单词卡片，高效记忆，适合碎片时间学习和快速复习"), tabs, 1),
        step(QStringLiteral("句子闪卡模式"),
             QStringLiteral("点击切换到此模式。通过完整句子学习单词，在真实语境中理解词汇用法，提升实际应用能力"), tabs,
             2),
        step(QStringLiteral("渐进式学习模式"),
             QStringLiteral("点击切换到此模式。智能系统规划学习，先学后答再复习，循序渐进提升俄语水平"), tabs, 3),
        step(QStringLiteral("添加更多词书"),
             QStringLiteral("点击右上角 + 号按钮，可以前往词书商店浏览并添加感兴趣的词书到学习计划"),
             QStringLiteral("addBookButton"), -1),
        step(QStringLiteral("学习设置"),
             QStringLiteral("点击设置按钮可以调整每日学习目标数量和单词发音设置。如果发音不准确或语速过快，可以在这里调整"),
             QStringLiteral("settingsButton"), -1),
    };
}

std::optional<QRectF> VocabularyGuide::highlightFor(const std::optional<QRectF> &target, int modeIndex,
                                                    const std::optional<QRectF> &tab)
{
    if (!target || target->isEmpty())
        return std::nullopt;
    QRectF rect = *target;
    if (modeIndex < 0)
        return rect;
    if (tab && !tab->isEmpty())
        rect = *tab;
    // Still equal to the target means that no usable tab rectangle came in, so the tab is
    // estimated as one of four equal columns inside 16-pixel margins. With a target at (0, 100)
    // that is 432 wide, a column is (432 - 32) / 4 = 100, and mode 2 gets x = 16 + 200 + 4 = 220,
    // y = 164, width 92, height 75.
    if (rect == *target) {
        const qreal width = (target->width() - 32) / 4;
        rect = QRectF(target->x() + 16 + modeIndex * width + 4, target->y() + 16 + 48, width - 8, 75);
    }
    return rect;
}

QVariant VocabularyGuide::highlight(const QVariant &target, int modeIndex, const QVariant &tab)
{
    const std::optional<QRectF> rect = highlightFor(laidOut(target), modeIndex, laidOut(tab));
    return rect ? QVariant(*rect) : QVariant();
}

void VocabularyGuide::markCompleted()
{
    storedCompleted.write(SpService::to(), true);
}

bool VocabularyGuide::isCompleted()
{
    return storedCompleted.read(SpService::to());
}

void VocabularyGuide::showAfterDelay(QQuickItem *page)
{
    if (!page || isCompleted())
        return;
    Timers::after(showDelayMs, page, [page] {
        // Visibility is read when the timer fires, so a page that was left within the 500 ms does
        // not get the guide.
        if (page->isVisible())
            page->setProperty("showGuide", true);
    });
}
