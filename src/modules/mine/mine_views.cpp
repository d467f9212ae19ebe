#include "mine_views.h"

#include "modules/mine/user_profile.h"

#include <QJSValue>
#include <QVariantMap>

namespace {
constexpr int rowLength = 4;
constexpr int shownRows = 2;

bool isHiddenEntry(const QVariant &entry)
{
    if (entry.metaType() == QMetaType::fromType<FeatureService>())
        return entry.value<FeatureService>().isHidden;
    const QVariant plain = entry.metaType() == QMetaType::fromType<QJSValue>() ? entry.value<QJSValue>().toVariant()
                                                                              : entry;
    return plain.toMap().value(QStringLiteral("isHidden")).toBool();
}
} // namespace

bool MineRules::isLandscape(qreal width, qreal height)
{
    return width > height && width > 700;
}

QString MineRules::formatUserId(const QString &id)
{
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

QList<QVariantList> MineRules::serviceRows(const QVariantList &services)
{
    QList<QVariantList> rows;
    for (const QVariant &entry : services) {
        if (isHiddenEntry(entry))
            continue;
        if (rows.isEmpty() || rows.last().size() == rowLength) {
            if (rows.size() == shownRows)
                break;
            rows.append(QVariantList());
        }
        rows.last().append(entry);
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

QVariantList MineViews::serviceRows(const QVariantList &services)
{
    QVariantList rows;
    for (const QVariantList &row : MineRules::serviceRows(services))
        rows.append(QVariant(row));
    return rows;
}
