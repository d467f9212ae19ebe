#pragma once

#include "base/model/json_fields.h"
#include "framework/record_literal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

// One row of the leaderboard. Read strictly: a value of another JSON type
// fails the row, and so the page.
struct LeaderboardUserDto
{
    Q_GADGET
    QML_VALUE_TYPE(leaderboardUser)
    Q_PROPERTY(QString userid MEMBER userid)
    Q_PROPERTY(QString nickname MEMBER nickname)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(qint64 rank MEMBER rank)
    Q_PROPERTY(qint64 totalWordsLearned MEMBER totalWordsLearned)
    Q_PROPERTY(qint64 continuousLearningDays MEMBER continuousLearningDays)
    Q_PROPERTY(double score MEMBER score)
    Q_PROPERTY(bool isCurrentUser MEMBER isCurrentUser)

public:
    QString userid;
    QString nickname;
    QString avatar; // http(s), file:// or a path on the application server
    qint64 rank = 0; // 1 is the best
    qint64 totalWordsLearned = 0;
    qint64 continuousLearningDays = 0;
    double score = 0;
    bool isCurrentUser = false; // the row of the user who asked

    static Result<LeaderboardUserDto> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LeaderboardUserDto &) const = default;
};
QY_RECORD_LITERAL(LeaderboardUserDto)

// One page of the leaderboard, or the pages held so far joined by mergeWith.
// Without "totalPages" the count is worked out of totalUsers and pageSize
// (a page size of 0 fails the page) and hasMore is true.
struct LeaderboardResponseDto
{
    QList<LeaderboardUserDto> topUsers;
    std::optional<LeaderboardUserDto> currentUser;
    qint64 totalUsers = 0;
    QString updateTime;
    bool isInTopHundred = false;
    qint64 currentPage = 1;
    qint64 pageSize = 20;
    qint64 totalPages = 0;
    bool hasMore = true;

    // The board ranks a hundred; an answer's rows past that are dropped unread.
    static constexpr qsizetype maxRowsPerPage = 100;

    static Result<LeaderboardResponseDto> fromJson(const Json &json);
    // Decoding it gives the same page back (the cache relies on it).
    Json toJson() const;
    // This (the pages held) joined with `next` (the page just fetched): the
    // rows of both by user id, this one's copy kept, sorted by rank; the
    // paging fields of `next`.
    LeaderboardResponseDto mergeWith(const LeaderboardResponseDto &next) const;
    bool operator==(const LeaderboardResponseDto &) const = default;
};

// The user's rank as recorded on the day of `date` (local time).
struct RankHistory
{
    qint64 rank = 0;
    QDateTime date;

    // Both keys are required.
    static Result<RankHistory> fromJson(const Json &json);
    Json toJson() const;
};

// How far the user's rank moved: previous rank minus current, so positive is
// up. Never made for an unchanged rank.
struct RankChange
{
    qint64 change = 0;

    qint64 absoluteChange() const { return change < 0 ? -change : change; }
    bool operator==(const RankChange &) const = default;
};

// Local time as ISO 8601 without a zone, as the cache and the rank history store it.
QString localIsoText(const QDateTime &time);
