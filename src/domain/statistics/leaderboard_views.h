#pragma once

#include "domain/statistics/leaderboard_dto.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <qqmlintegration.h>

// The rules of the leaderboard tab and the Me tab's statistics card, apart
// from their drawing: which rows stand on the podium and on which place,
// which row is the user's own and whether it is pinned, the colours of the
// places and of the rank bands, the texts of a rank change and of the end
// card, and the address of an avatar.
namespace LeaderboardRules {

using Row = LeaderboardUserDto;

// Ranks 1 to 3, and 0 or below, stand on the podium; the others are list
// rows. Both keep the order of the rows.
bool isPodiumRank(qint64 rank);
QList<Row> podiumRows(const QList<Row> &rows);
QList<Row> listRows(const QList<Row> &rows);

// Places 1, 2 and 3 of the podium rows, each row on one place at most:
// place 1 is the rank-1 row, else the first row; places 2 and 3 the row of
// that rank not yet placed, else the next row not yet placed. A place stays
// empty when no row is left for it.
std::array<std::optional<Row>, 3> podiumPlaces(const QList<Row> &podium);

// The user's own row: the page's currentUser when the user is not among the
// first hundred; else the first row of the user's id or marked current,
// else currentUser.
std::optional<Row> ownRow(const LeaderboardResponseDto &board, const QString &userId);
bool standsOnPodium(const QList<Row> &podium, const Row &own, const QString &userId);
// The own row when it does not stand on the podium: the card pinned to the
// bottom of the tab.
std::optional<Row> pinnedRow(const LeaderboardResponseDto &board, const QString &userId);
// Drawn as the signed-in user's (accent outline and name, the tag "我"):
// the row has the signed-in id and the server marks it current.
bool isSignedInUsersRow(const Row &row, const QString &userId);

// Gold, silver and bronze for ranks 1, 2 and 3; none for any other rank.
std::optional<QColor> placeColor(qint64 rank);
// The Me card's rank band: the place colours, then `primary` up to 10 (0
// and negative ranks too), blue up to 50, orange above.
QColor rankBandColor(qint64 rank, const QColor &primary);
// "上升3名" for +3, "下降2名" for −2, empty for 0.
QString rankChangeText(qint64 change);
// "排行榜仅显示前 40 名".
QString endCardText(qsizetype rowsHeld);

// An avatar's path as the address to load: empty stays empty (the
// placeholder, no request); http(s) as it is; else without "file://", with a
// leading "/", after `baseUrl`.
QString avatarAddress(const QString &path, const QString &baseUrl);

} // namespace LeaderboardRules

// One place of the podium as the tab draws it; not filled when no row is
// left for it.
struct PodiumPlace
{
    Q_GADGET
    QML_VALUE_TYPE(podiumPlace)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(LeaderboardUserDto row MEMBER row)

public:
    bool filled = false;
    LeaderboardUserDto row;

    bool operator==(const PodiumPlace &) const = default;
};

// The rules above for the leaderboard's and the Me card's views in QML.
class RankViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool hasPlaceColor(qint64 rank);
    // Transparent when the rank has no place colour.
    Q_INVOKABLE static QColor placeColor(qint64 rank);
    Q_INVOKABLE static QColor rankBandColor(qint64 rank, const QColor &primary);
    Q_INVOKABLE static QString rankChangeText(qint64 change);
    Q_INVOKABLE static QString endCardText(int rowsHeld);
    // Behind the application server's current address.
    Q_INVOKABLE static QString avatarAddress(const QString &path);
    Q_INVOKABLE static bool isSignedInUsersRow(const LeaderboardUserDto &row, const QString &userId);
};
