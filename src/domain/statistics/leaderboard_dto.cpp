/*
 * Converts leaderboard pages, their rows and the stored rank record to and from JSON, and joins
 * fetched pages into one list. Keys missing from a page or row get a default, while a rank record
 * without its rank or date is refused through a DecodeError. Readers and writers share the same
 * key names, so a key renamed on one side must be renamed on the other.
 */
#include "leaderboard_dto.h"

#include <QHash>

#include <algorithm>
#include <cmath>

Result<LeaderboardUserDto> LeaderboardUserDto::fromJson(const Json &json)
{
    return decodeRecord<LeaderboardUserDto>([&] {
        const JsonReader r(json);
        return LeaderboardUserDto {r.text("userid").value_or(QString()), r.text("nickname").value_or(QString()),
            r.text("avatar").value_or(QString()), r.integer("rank").value_or(0),
            r.integer("totalWordsLearned").value_or(0), r.integer("continuousLearningDays").value_or(0),
            r.real("score").value_or(0), r.boolean("isCurrentUser").value_or(false)};
    });
}

Json LeaderboardUserDto::toJson() const
{
    return Json {{"userid", toStdString(userid)}, {"nickname", toStdString(nickname)}, {"avatar", toStdString(avatar)},
        {"rank", rank}, {"totalWordsLearned", totalWordsLearned}, {"continuousLearningDays", continuousLearningDays},
        {"score", score}, {"isCurrentUser", isCurrentUser}};
}

Result<LeaderboardResponseDto> LeaderboardResponseDto::fromJson(const Json &json)
{
    return decodeRecord<LeaderboardResponseDto>([&] {
        const JsonReader r(json);
        LeaderboardResponseDto page;
        page.topUsers
            = r.records<LeaderboardUserDto>("topUsers", maxRowsPerPage).value_or(QList<LeaderboardUserDto>());
        page.currentUser = r.record<LeaderboardUserDto>("currentUser");
        page.totalUsers = r.integer("totalUsers").value_or(0);
        page.updateTime = r.text("updateTime").value_or(QString());
        page.isInTopHundred = r.boolean("isInTopHundred").value_or(false);
        page.currentPage = r.integer("currentPage").value_or(1);
        page.pageSize = r.integer("pageSize").value_or(20);
        // Kept optional because hasMore below depends on whether the count was sent, not on the
        // derived one.
        const std::optional<qint64> totalPages = r.integer("totalPages");
        if (totalPages) {
            page.totalPages = *totalPages;
        } else {
            // Dividing by 0 as double gives infinity or NaN, which no qint64 can hold.
            if (page.pageSize == 0)
                throw DecodeError(QStringLiteral("每页数量为 0，无法计算总页数"));
            // Rounded up so that a partly filled last page counts: 41 users at 20 a page give
            // 2.05, hence 3 pages.
            page.totalPages = qint64(std::ceil(double(page.totalUsers) / double(page.pageSize)));
        }
        // A sent hasMore wins. Otherwise page 2 of a sent 3 gives true and page 3 gives false.
        page.hasMore = r.boolean("hasMore").value_or(!totalPages || page.currentPage < *totalPages);
        return page;
    });
}

Json LeaderboardResponseDto::toJson() const
{
    Json out = Json::object();
    out["topUsers"] = JsonWrite::records(topUsers);
    out["currentUser"] = currentUser ? currentUser->toJson() : Json();
    out["totalUsers"] = totalUsers;
    out["updateTime"] = toStdString(updateTime);
    out["isInTopHundred"] = isInTopHundred;
    out["currentPage"] = currentPage;
    out["pageSize"] = pageSize;
    out["totalPages"] = totalPages;
    out["hasMore"] = hasMore;
    return out;
}

LeaderboardResponseDto LeaderboardResponseDto::mergeWith(const LeaderboardResponseDto &next) const
{
    // position maps a user id to its index in rows. With A and B held and B and C fetched, the
    // result has A, the held B, and C.
    QList<LeaderboardUserDto> rows;
    QHash<QString, qsizetype> position;
    for (const LeaderboardUserDto &row : topUsers) {
        const auto found = position.constFind(row.userid);
        if (found != position.constEnd()) {
            rows[*found] = row; // a later copy replaces the value, keeps the place
        } else {
            position.insert(row.userid, rows.size());
            rows.append(row);
        }
    }
    for (const LeaderboardUserDto &row : next.topUsers) {
        if (!position.contains(row.userid)) {
            position.insert(row.userid, rows.size());
            rows.append(row);
        }
    }
    // Stable, so rows of equal rank keep their order, the held ones before the new ones.
    std::stable_sort(rows.begin(), rows.end(),
        [](const LeaderboardUserDto &a, const LeaderboardUserDto &b) { return a.rank < b.rank; });

    // Starting from next takes over its totals, update time, current page and hasMore; the lines
    // below put back what the held pages decide.
    LeaderboardResponseDto merged = next;
    merged.topUsers = std::move(rows);
    merged.currentUser = currentUser ? currentUser : next.currentUser;
    merged.isInTopHundred = isInTopHundred;
    merged.pageSize = pageSize;
    return merged;
}

Result<RankHistory> RankHistory::fromJson(const Json &json)
{
    return decodeRecord<RankHistory>([&] {
        const JsonReader r(json);
        const std::optional<qint64> rank = r.integer("rank");
        const std::optional<QDateTime> date = r.dateTime("date");
        if (!rank || !date)
            throw DecodeError(QStringLiteral("排名历史缺少 rank 或 date"));
        // Converted so that date() gives the local calendar day, which the once-a-day check
        // compares.
        return RankHistory {*rank, date->toLocalTime()};
    });
}

Json RankHistory::toJson() const
{
    return Json {{"rank", rank}, {"date", toStdString(localIsoText(date))}};
}

QString localIsoText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
