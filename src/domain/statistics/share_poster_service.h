#pragma once

#include "domain/statistics/share_poster_data.h"
#include "widgets/share_utils.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// Turns a few learning figures into a poster picture and hands it to the
// share dialog, with a share text; when no picture can be made the text is
// shared alone. Each share completes when the dialog has closed and says how
// (`ShareResult`: a dismissal is no share), nothing when even the text share
// failed. The
// posters are kept in a private folder of the program's cache and removed a
// day later.
using ShareOutcome = std::optional<ShareResult>;

class SharePosterService
{
public:
    // `accuracy` in percent, 0 to 100.
    static QCoro::Task<ShareOutcome> shareLearningPoster(QString title, int totalWords, int correctCount, double accuracy,
                                                 bool isReview);
    static QCoro::Task<ShareOutcome> shareStatisticsPoster(QString levelText, qint64 streakDays, qint64 masteredWords,
                                                   qint64 reviewWords, qint64 totalMinutes, qint64 learnedWords);
    static QCoro::Task<ShareOutcome> shareDailyCheckInPoster(qint64 streakDays, qint64 todayWords, qint64 todayMinutes);
    static QCoro::Task<ShareOutcome> shareInvitePoster();

    // The records the shares draw.
    static SharePosterData learningPoster(const QString &title, int totalWords, int correctCount, double accuracy,
                                          bool isReview);
    static SharePosterData statisticsPoster(const QString &levelText, qint64 streakDays, qint64 masteredWords,
                                            qint64 reviewWords, qint64 totalMinutes, qint64 learnedWords);
    static SharePosterData dailyCheckInPoster(qint64 streakDays, qint64 todayWords, qint64 todayMinutes,
                                              const QString &inviteCode);
    static SharePosterData invitePoster();

    // "45分钟", "1小时0分钟", "2小时5分钟".
    static QString checkInDuration(qint64 minutes);
    static QString shareText(const SharePosterData &data, const QString &inviteCode, const QString &downloadUrl);
    // The sentence of the invitation's reward, in the check-in footer and the share text.
    static QString referralLine();

    // Paints, waits 200 ms on the clock, paints again and encodes the PNG on
    // a worker; nothing when the picture could not be made or the program
    // ended meanwhile.
    static QCoro::Task<std::optional<QByteArray>> renderPng(SharePosterData data, QImage avatar, QImage qrCode,
                                                            PosterIdentity identity);
    // The first frame of picture bytes; a null image for none or for bytes
    // that are no picture.
    static QImage decodeImage(const std::optional<QByteArray> &bytes);
    using Renderer = std::function<QImage(const SharePosterData &, const QImage &avatar, const QImage &qrCode,
                                          const PosterIdentity &)>;
    // Replaces the painter (tests make it fail); empty restores it.
    static void setRenderer(Renderer renderer);
    // Writes the PNG as "share_poster_<ms>.png" into the poster folder,
    // first removing posters older than a day; nothing on failure.
    static std::optional<QString> savePoster(const QByteArray &png);
    // A folder only the user can read, in the program's cache folder.
    static QString posterFolder();

    // The whole run for one record: load the avatar and the QR, render, save
    // and share; the text share on any failure. Nothing, and nothing more done,
    // once the navigation's root is gone (the program ends): callers check
    // the root scope themselves before they act on the answer.
    static QCoro::Task<ShareOutcome> generateAndSharePoster(SharePosterData data);

private:
    static QCoro::Task<ShareOutcome> fallbackTextShare(SharePosterData data, PosterIdentity identity);
};
