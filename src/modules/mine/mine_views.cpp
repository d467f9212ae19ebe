/*
 * Pure functions that turn sizes, counts, ids and feature entries into what the Me tab displays.
 */
#include "mine_views.h"

namespace {
constexpr int rowLength = 4;
constexpr int shownRows = 2;
} // namespace

bool MineRules::isLandscape(qreal width, qreal height)
{
    return width > height && width > 700;
}

QString MineRules::formatUserId(const QString &id)
{
    // Counting code points rather than UTF-16 units keeps a surrogate pair from being cut in half.
    // With 11 characters, "12345678901" becomes "ID: 1234***8901".
    const QList<uint> characters = id.toUcs4();
    if (characters.size() < 11)
        return u"ID: " + id;
    const auto text = [&](qsizetype from, qsizetype count) {
        const QList<uint> part = characters.mid(from, count);
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(part.constData()), part.size());
    };
    return u"ID: " + text(0, 4) + u"***" + text(characters.size() - 4, 4);
}

QString MineRules::unreadTooltip(int count)
{
    if (count <= 0)
        return QStringLiteral("站内信");
    return u"您有" + QString::number(count) + u"条未读消息";
}

QString MineRules::unreadBadge(int count)
{
    if (count <= 0)
        return QString();
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QList<FeatureServiceRow> MineRules::serviceRows(const QList<FeatureService> &services)
{
    QList<FeatureServiceRow> rows;
    for (const FeatureService &entry : services) {
        if (entry.isHidden)
            continue;
        // A row is opened only when a visible entry needs it, so no empty row is left behind. With
        // ten visible entries the rows fill with four and four, and the ninth ends the loop.
        if (rows.isEmpty() || rows.last().services.size() == rowLength) {
            if (rows.size() == shownRows)
                break;
            rows.append(FeatureServiceRow());
        }
        rows.last().services.append(entry);
    }
    return rows;
}

qreal MineRules::gridMargin(bool largeScreen, qreal windowWidth)
{
    return largeScreen ? 32 : windowWidth * 0.05;
}

bool MineRules::isWideLoginCard(qreal width)
{
    return width >= 720;
}
