/*
 * Sorts leaderboard rows into podium and list, finds the user's own row, and turns ranks, changes
 * and avatar paths into colours, texts and addresses. The functions in LeaderboardRules hold no
 * state and work from their arguments alone. isPodiumRank is the one test behind both podiumRows
 * and listRows, so a row lands in exactly one of them, and pinnedRow builds on ownRow, podiumRows
 * and standsOnPodium. The RankViews methods pass QML's calls on to the rules, adding only what QML
 * cannot supply or take: the server address and a plain colour in place of an absent one.
 */
#include "leaderboard_views.h"

#include "base/api.h"

#include <algorithm>

namespace LeaderboardRules {

bool isPodiumRank(qint64 rank)
{
    return rank < 4;
}

QList<Row> podiumRows(const QList<Row> &rows)
{
    QList<Row> podium;
    std::copy_if(
        rows.begin(), rows.end(), std::back_inserter(podium), [](const Row &row) { return isPodiumRank(row.rank); });
    return podium;
}

QList<Row> listRows(const QList<Row> &rows)
{
    QList<Row> list;
    std::copy_if(
        rows.begin(), rows.end(), std::back_inserter(list), [](const Row &row) { return !isPodiumRank(row.rank); });
    return list;
}

std::array<std::optional<Row>, 3> podiumPlaces(const QList<Row> &podium)
{
    std::array<std::optional<Row>, 3> places;
    // Marks rows by index, so two rows with equal content still count as two and neither is used
    // twice.
    QList<bool> placed(podium.size(), false);
    for (int place = 0; place < 3; ++place) {
        qsizetype chosen = -1;
        // An exact rank match is tried first. With ranks 1, 3, 3, place 1 takes the first row and
        // place 2 finds no rank 2.
        for (qsizetype i = 0; i < podium.size() && chosen < 0; ++i) {
            if (!placed[i] && podium[i].rank == place + 1)
                chosen = i;
        }
        // The fallback takes the earliest row left: in that example the first rank-3 row goes to
        // place 2 and the second still matches place 3. With only ranks 1 and 3, the rank-3 row
        // moves up to place 2 and place 3 stays empty.
        for (qsizetype i = 0; i < podium.size() && chosen < 0; ++i) {
            if (!placed[i])
                chosen = i;
        }
        if (chosen < 0)
            break;
        placed[chosen] = true;
        places[place] = podium[chosen];
    }
    return places;
}

std::optional<Row> ownRow(const LeaderboardResponseDto &board, const QString &userId)
{
    if (!board.isInTopHundred)
        return board.currentUser;
    // One pass tests both conditions, so a row marked current wins over a later row with the
    // user's id. The empty check keeps a missing id from matching rows that have no id either.
    const auto own = std::find_if(board.topUsers.begin(), board.topUsers.end(),
        [&userId](const Row &row) { return (!userId.isEmpty() && row.userid == userId) || row.isCurrentUser; });
    if (own != board.topUsers.end())
        return *own;
    return board.currentUser;
}

bool standsOnPodium(const QList<Row> &podium, const Row &own, const QString &userId)
{
    // Both rows must agree on the same evidence: the signed-in id on each, or the current mark on
    // each.
    return std::any_of(podium.begin(), podium.end(), [&](const Row &row) {
        return (!userId.isEmpty() && row.userid == userId && row.userid == own.userid)
            || (row.isCurrentUser && own.isCurrentUser);
    });
}

std::optional<Row> pinnedRow(const LeaderboardResponseDto &board, const QString &userId)
{
    const std::optional<Row> own = ownRow(board, userId);
    if (!own || standsOnPodium(podiumRows(board.topUsers), *own, userId))
        return std::nullopt;
    return own;
}

bool isSignedInUsersRow(const Row &row, const QString &userId)
{
    return !userId.isEmpty() && row.userid == userId && row.isCurrentUser;
}

std::optional<QColor> placeColor(qint64 rank)
{
    switch (rank) {
    case 1:
        return QColor(0xFF, 0xD7, 0x00);
    case 2:
        return QColor(0xC0, 0xC0, 0xC0);
    case 3:
        return QColor(0xCD, 0x7F, 0x32);
    default:
        return std::nullopt;
    }
}

QColor rankBandColor(qint64 rank, const QColor &primary)
{
    // The place colours come first because ranks 1 to 3 would also pass the test for 10 below.
    // After that, 10 is primary, 11 and 50 are blue and 51 is orange.
    if (const std::optional<QColor> place = placeColor(rank))
        return *place;
    if (rank <= 10)
        return primary;
    if (rank <= 50)
        return QColor(0x21, 0x96, 0xF3);
    return QColor(0xFF, 0x98, 0x00);
}

QString rankChangeText(qint64 change)
{
    if (change == 0)
        return {};
    // The direction is told by the word, so the number is shown without its sign: -2 gives 2.
    const qint64 by = change < 0 ? -change : change;
    return (change > 0 ? u"上升"_qs : u"下降"_qs) + QString::number(by) + u'名';
}

QString endCardText(qsizetype rowsHeld)
{
    return u"排行榜仅显示前 "_qs + QString::number(rowsHeld) + u" 名"_qs;
}

QString avatarAddress(const QString &path, const QString &baseUrl)
{
    if (path.isEmpty())
        return {};
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return path;
    QString rest = path.startsWith(u"file://") ? path.mid(7) : path;
    if (!rest.startsWith(u'/'))
        rest.prepend(u'/');
    return baseUrl + rest;
}

} // namespace LeaderboardRules

bool RankViews::hasPlaceColor(qint64 rank)
{
    return LeaderboardRules::placeColor(rank).has_value();
}

QColor RankViews::placeColor(qint64 rank)
{
    // QML receives a plain colour here, so hasPlaceColor is the way to tell a rank without a place
    // colour.
    return LeaderboardRules::placeColor(rank).value_or(QColor(Qt::transparent));
}

QColor RankViews::rankBandColor(qint64 rank, const QColor &primary)
{
    return LeaderboardRules::rankBandColor(rank, primary);
}

QString RankViews::rankChangeText(qint64 change)
{
    return LeaderboardRules::rankChangeText(change);
}

QString RankViews::endCardText(int rowsHeld)
{
    return LeaderboardRules::endCardText(rowsHeld);
}

QString RankViews::avatarAddress(const QString &path)
{
    return LeaderboardRules::avatarAddress(path, Api::baseUrl);
}

bool RankViews::isSignedInUsersRow(const LeaderboardUserDto &row, const QString &userId)
{
    return LeaderboardRules::isSignedInUsersRow(row, userId);
}
