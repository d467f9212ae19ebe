#pragma once

#include "domain/account/user_profile.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The Me tab's rules apart from its drawing: which layout the content area
// takes, the masked id of the user card, the bell's tooltip and badge, the
// rows of the feature grid and its margins, and the sign-in card's form.
namespace MineRules {

// Wider than high and wider than 700.
bool isLandscape(qreal width, qreal height);
// "ID: " and the id; from 11 characters on only its first and last four
// around "***".
QString formatUserId(const QString &id);
// "站内信" for none, else "您有3条未读消息".
QString unreadTooltip(int count);
// Empty for none (no badge), "99+" above 99.
QString unreadBadge(int count);
// The visible entries, four a row, at most two rows; no row for none.
QList<FeatureServiceRow> serviceRows(const QList<FeatureService> &services);
// 32 on a large screen, else 5 % of the window's width.
qreal gridMargin(bool largeScreen, qreal windowWidth);
// The sign-in card lays its buttons beside the texts from 720 of width.
bool isWideLoginCard(qreal width);

} // namespace MineRules

class MineViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool isLandscape(qreal width, qreal height) { return MineRules::isLandscape(width, height); }
    Q_INVOKABLE static QString formatUserId(const QString &id) { return MineRules::formatUserId(id); }
    Q_INVOKABLE static QString unreadTooltip(int count) { return MineRules::unreadTooltip(count); }
    Q_INVOKABLE static QString unreadBadge(int count) { return MineRules::unreadBadge(count); }
    Q_INVOKABLE static QList<FeatureServiceRow> serviceRows(const QList<FeatureService> &services)
    {
        return MineRules::serviceRows(services);
    }
    Q_INVOKABLE static qreal gridMargin(bool largeScreen, qreal windowWidth)
    {
        return MineRules::gridMargin(largeScreen, windowWidth);
    }
    Q_INVOKABLE static bool isWideLoginCard(qreal width) { return MineRules::isWideLoginCard(width); }
};
