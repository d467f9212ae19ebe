#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

enum class SharePosterType { learningAchievement, statistics, dailyCheckIn, inviteFriend };

// What a share poster shows. `title` is also the share text's first line and
// the share's subject.
struct SharePosterData
{
    QString title;
    QString subtitle;
    QList<QPair<QString, QString>> stats; // label → value, in order
    SharePosterType type = SharePosterType::learningAchievement;
    std::optional<QString> footer;

    bool operator==(const SharePosterData &) const = default;
};

// Who the poster is for, read from the session when it is drawn.
struct PosterIdentity
{
    QString name; // "俄语学习者" for an empty nickname
    QString inviteCode;
    QString avatarLetter; // "俄" for an empty nickname
    QString downloadHost;

    // From the signed-in user and the download page setting.
    static PosterIdentity current();
    static PosterIdentity forNickname(const QString &nickname, const QString &inviteCode, const QString &downloadUrl);
};
