/*
 * Builds the data of the four posters and carries one through to the share sheet. The share
 * functions each fill a SharePosterData and pass it to generateAndSharePoster(), which collects
 * identity, avatar and QR code, has the picture painted and encoded, saves it and shares the file.
 * If no picture or no file comes about, the share goes out as text instead. After its awaits this
 * path checks that the navigation root still exists and gives up quietly when it is gone. The one
 * shared state is the replaceable renderer.
 */
#include "share_poster_service.h"

#include "base/api.h"
#include "base/session/user_manager.h"
#include "domain/statistics/share_poster_painter.h"
#include "framework/background.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/paths.h"
#include "widgets/network_image_bytes.h"
#include "widgets/share_utils.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <QCoroFuture>

namespace {
const QString posterServiceTag = QStringLiteral("SharePosterService");
constexpr qint64 posterRenderWaitMs = 200;
// One day in milliseconds, compared with a poster file's modification time.
constexpr qint64 posterKeepMs = 24 * 60 * 60 * 1000;
// Used both for naming new posters and for finding old ones to delete. After a change, files with
// the former prefix are no longer cleaned up unless their pattern is added in savePoster().
const QString posterPrefix = QStringLiteral("雀言坊海报_");
// Empty means the normal painter; renderPng() makes that choice at each call.
SharePosterService::Renderer posterRenderer;

void posterLog(const QString &message)
{
    LogUtils::printLog(posterServiceTag, message);
}

QString posterByteCount(const std::optional<QByteArray> &bytes)
{
    return bytes ? QString::number(bytes->size()) + QStringLiteral(" bytes") : QStringLiteral("null");
}

// Absent bytes and bytes that do not decode both end as a null image, which the painter treats as
// a missing part. A broken avatar therefore does not stop the share.
QImage decodePosterPart(const std::optional<QByteArray> &bytes, const QString &name)
{
    if (!bytes)
        return {};
    posterLog(QStringLiteral("开始解码") + name);
    QImage image = SharePosterService::decodeImage(bytes);
    posterLog(name + QStringLiteral("解码") + (image.isNull() ? QStringLiteral("失败") : QStringLiteral("成功")));
    return image;
}

std::optional<QByteArray> loadPosterQrCode()
{
    posterLog(QStringLiteral("开始加载二维码图片"));
    QFile file(QStringLiteral(":/assets/img/qr.png"));
    if (!file.open(QIODevice::ReadOnly)) {
        posterLog(QStringLiteral("加载二维码异常: ") + file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    posterLog(QStringLiteral("二维码加载成功，大小: ") + QString::number(bytes.size()) + QStringLiteral(" bytes"));
    return bytes;
}

// The address is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller has moved on. An empty address ends without a request.
QCoro::Task<std::optional<QByteArray>> loadPosterAvatar(QString address)
{
    if (address.isEmpty())
        co_return std::nullopt;
    co_return co_await NetworkImageBytes::getImageUint8ListFromUrl(std::move(address));
}

// Without a user manager or a code the result is empty, and the layouts and the share text leave
// the code out or show a placeholder.
QString posterInviteCode()
{
    UserManager *users = UserManager::instance();
    return users ? users->userInfo().inviteCode.value_or(QString()) : QString();
}

QString posterDownloadUrl()
{
    return Api::downloadPageUrl();
}

void logPosterShareFailure(const QString &error)
{
    posterLog(QStringLiteral("海报分享失败: ") + error);
}

void logPosterShared()
{
    posterLog(QStringLiteral("海报分享成功"));
}

// One decimal with a point whatever the locale: 66.666 gives "66.7" and 1.5 gives "1.5".
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}
} // namespace

// Outer spaces do not count: a nickname of spaces is treated as empty, and "  anna " gives the
// name "anna" with the letter "A".
PosterIdentity PosterIdentity::forNickname(const QString &nickname, const QString &inviteCode,
                                           const QString &downloadUrl)
{
    const QString trimmed = nickname.trimmed();
    PosterIdentity identity;
    identity.name = trimmed.isEmpty() ? QStringLiteral("俄语学习者") : trimmed;
    // The first character, a surrogate pair kept whole.
    const int letterLength = !trimmed.isEmpty() && trimmed.front().isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    identity.avatarLetter = trimmed.isEmpty() ? QStringLiteral("俄") : trimmed.left(letterLength).toUpper();
    identity.inviteCode = inviteCode;
    // The poster shows just the host, not the whole address. QUrl finds a host only behind a
    // scheme, so a setting without one leaves the line empty.
    identity.downloadHost = QUrl(downloadUrl).host();
    return identity;
}

// Reads the session at the moment of the call. generateAndSharePoster() takes it once before its
// first await and uses that copy to the end, so poster and text carry the same code even if the
// user changes meanwhile.
PosterIdentity PosterIdentity::current()
{
    UserManager *users = UserManager::instance();
    return forNickname(users ? users->getNickname() : QString(), posterInviteCode(), posterDownloadUrl());
}

QString SharePosterService::referralLine()
{
    return QStringLiteral("新用户注册时填写邀请码，即可领取邀请奖励。");
}

// `accuracy` is already a percentage: 66.666 becomes "66.7%", and nothing is multiplied here.
SharePosterData SharePosterService::learningPoster(const QString &title, int totalWords, int correctCount,
                                                   double accuracy, bool isReview)
{
    return {title,
            isReview ? QStringLiteral("复习完成") : QStringLiteral("学习完成"),
            {{QStringLiteral("学习数量"), QString::number(totalWords) + QStringLiteral(" 个")},
             {QStringLiteral("正确数量"), QString::number(correctCount) + QStringLiteral(" 个")},
             {QStringLiteral("正确率"), oneDecimal(accuracy) + u'%'}},
            SharePosterType::learningAchievement,
            std::nullopt};
}

// The arguments are not in the order of the rows: `learnedWords` comes last but is shown first. As
// five of them share one type, a swap compiles without complaint. The time is given in minutes and
// shown in hours, so 90 becomes "1.5 小时".
SharePosterData SharePosterService::statisticsPoster(const QString &levelText, qint64 streakDays, qint64 masteredWords,
                                                     qint64 reviewWords, qint64 totalMinutes, qint64 learnedWords)
{
    const QString words = QStringLiteral(" 个单词");
    return {QStringLiteral("我的学习统计"),
            QStringLiteral("俄语学习进度报告"),
            {{QStringLiteral("累计学习"), QString::number(learnedWords) + words},
             {QStringLiteral("已掌握"), QString::number(masteredWords) + words},
             {QStringLiteral("连续学习"), QString::number(streakDays) + QStringLiteral(" 天")},
             {QStringLiteral("待复习"), QString::number(reviewWords) + words},
             {QStringLiteral("学习时长"), oneDecimal(double(totalMinutes) / 60.0) + QStringLiteral(" 小时")},
             {QStringLiteral("学习等级"), levelText}},
            SharePosterType::statistics,
            QStringLiteral("继续加油，一起进步！")};
}

// The check-in layout picks row styles and icons by the exact labels written here, so rewording
// one changes how its row is drawn. The code row is present even without a code and then reads
// "暂无". The title serves the share text, since the layout has a heading of its own.
SharePosterData SharePosterService::dailyCheckInPoster(qint64 streakDays, qint64 todayWords, qint64 todayMinutes,
                                                       const QString &inviteCode)
{
    return {QStringLiteral("📚 今日学习打卡"),
            QStringLiteral("连续学习 ") + QString::number(streakDays) + QStringLiteral(" 天"),
            {{QStringLiteral("今日学习"), QString::number(todayWords) + QStringLiteral(" 个单词")},
             {QStringLiteral("学习时长"), checkInDuration(todayMinutes)},
             {QStringLiteral("邀请码"), inviteCode.isEmpty() ? QStringLiteral("暂无") : inviteCode}},
            SharePosterType::dailyCheckIn,
            QStringLiteral("和我一起学俄语吧！\n") + referralLine()};
}

// Subtitle and rows stay empty because the invite layout draws fixed texts; the title is needed
// for the share text and the subject.
SharePosterData SharePosterService::invitePoster()
{
    return {QStringLiteral("邀请好友一起学俄语"), {}, {}, SharePosterType::inviteFriend, std::nullopt};
}

// Hours are left out below one hour, but zero minutes are kept: 45 gives "45分钟", 60 gives "1小时0分钟"
// and 125 gives "2小时5分钟".
QString SharePosterService::checkInDuration(qint64 minutes)
{
    const qint64 hours = minutes / 60;
    // The remainder of a negative number is negative in C++; adding 60 and reducing again keeps
    // this in the range 0 to 59.
    const qint64 rest = ((minutes % 60) + 60) % 60;
    if (hours < 1)
        return QString::number(rest) + QStringLiteral("分钟");
    return QString::number(hours) + QStringLiteral("小时") + QString::number(rest) + QStringLiteral("分钟");
}

QString SharePosterService::shareText(const SharePosterData &data, const QString &inviteCode,
                                      const QString &downloadUrl)
{
    QString text = QStringLiteral("🎉 ") + data.title + u'\n';
    text += u'\n';
    // Only a learning poster repeats its figures as text. For the other types the title is
    // followed directly by the app's line, so a text fallback for them carries no numbers.
    if (data.type == SharePosterType::learningAchievement) {
        text += QStringLiteral("📊 ") + data.subtitle + u'\n';
        for (const auto &[label, value] : data.stats)
            text += QStringLiteral("• ") + label + QStringLiteral("：") + value + u'\n';
    }
    text += u'\n';
    text += QStringLiteral("雀言坊｜一起高效学俄语！\n");
    // Without a code the hint about the reward goes too, since it asks the reader to enter one.
    if (!inviteCode.isEmpty()) {
        text += u'\n';
        text += QStringLiteral("🎁 我的邀请码：") + inviteCode + u'\n';
        text += referralLine() + u'\n';
    }
    text += u'\n';
    text += QStringLiteral("下载体验：") + downloadUrl + u'\n';
    return text;
}

// Gives nullopt when the picture could not be made and also when the root is gone. The caller
// tells the two apart by testing the root itself first.
QCoro::Task<std::optional<QByteArray>> SharePosterService::renderPng(SharePosterData data, QImage avatar,
                                                                     QImage qrCode, PosterIdentity identity)
{
    // A QPointer turns null when its object is destroyed, so testing it after an await shows
    // whether the program is still running.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    posterLog(QStringLiteral("开始Widget转图片流程"));
    const Renderer render = posterRenderer ? posterRenderer : Renderer(&SharePosterPainter::render);
    // This first picture is thrown away: painting it gives whatever loads on first use the wait
    // below to become ready.
    QImage image = render(data, avatar, qrCode, identity);
    posterLog(QStringLiteral("等待图片渲染"));
    co_await Timers::sleep(posterRenderWaitMs);
    if (!root)
        co_return std::nullopt;
    // The second paint catches whatever the first one could not draw yet.
    image = render(data, avatar, qrCode, identity);
    posterLog(QStringLiteral("转换为图片"));
    // PNG encoding runs on a worker. The lambda captures the image by value, so the worker holds
    // its own reference to the pixels and touches nothing of this coroutine. A null image or a
    // buffer that does not open gives empty bytes, which count as failure below.
    QFuture<QByteArray> encoded = Background::run([image] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly))
            image.save(&buffer, "PNG");
        return bytes;
    });
    const QByteArray bytes = co_await encoded;
    // The program ended meanwhile: the worker's picture is dropped.
    if (!root)
        co_return std::nullopt;
    if (bytes.isEmpty()) {
        posterLog(QStringLiteral("图片字节数据为空"));
        co_return std::nullopt;
    }
    posterLog(QStringLiteral("Widget转图片成功，大小: ") + QString::number(bytes.size()) + QStringLiteral(" bytes"));
    co_return bytes;
}

// The format is recognised from the bytes themselves. Missing and unreadable data give the same
// null image; only the second is logged.
QImage SharePosterService::decodeImage(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return {};
    QImage image;
    if (!image.loadFromData(*bytes)) {
        posterLog(QStringLiteral("图片解码失败: 无法识别的图片数据"));
        return {};
    }
    posterLog(QStringLiteral("图片解码成功"));
    return image;
}

// Replaces the renderer for all later posters, and an empty one brings the normal painter back. A
// poster in progress keeps the renderer it started with, because renderPng() copies it before its
// wait.
void SharePosterService::setRenderer(Renderer renderer)
{
    posterRenderer = std::move(renderer);
}

QString SharePosterService::posterFolder()
{
    return Paths::appDirectory() + QStringLiteral("/share_posters");
}

// Prepares the folder, clears out old posters and writes the new one under a free name. Any
// failure in folder or file gives nullopt, which the caller answers with the text share.
std::optional<QString> SharePosterService::savePoster(const QByteArray &png)
{
    const QString folder = posterFolder();
    if (!Paths::ensureDirectory(folder))
        return std::nullopt;
    // The execute permission is needed as well: on Unix systems a folder without it cannot be
    // entered, even by its owner.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QFile::setPermissions(folder, ownerOnly))
        return std::nullopt;
    const qint64 now = Clock::current().nowMs();
    const QDir dir(folder);
    // Earlier versions named their posters share_poster_<ms>.png.
    const QStringList kept {posterPrefix + u"*.png", QStringLiteral("share_poster_*.png")};
    // Cleaning happens at each save, so a shared poster stays on disk until a later save finds it
    // more than a day old. The patterns limit it to poster files; others in the folder are left
    // alone.
    for (const QFileInfo &old : dir.entryInfoList(kept, QDir::Files)) {
        if (now - old.lastModified().toMSecsSinceEpoch() > posterKeepMs)
            QFile::remove(old.absoluteFilePath());
    }
    // A name the user can read where the poster is saved or sent: when it
    // was made, with a number for a second poster in the same second.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString path = dir.filePath(posterPrefix + stamp + QStringLiteral(".png"));
    // Counts up from 2 until a name is free: a second poster in the same second ends in "_2.png",
    // a third in "_3.png".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(posterPrefix + stamp + u'_' + QString::number(n) + QStringLiteral(".png"));
    // QSaveFile writes to a temporary file and puts it in place at commit(). When a write falls
    // short, commit() is not reached and no half-written poster appears under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return std::nullopt;
    return path;
}

// Shares the same text that would have accompanied the picture, with the poster's title as
// subject. The identity is passed in rather than read again, as the session may have changed
// since.
QCoro::Task<ShareOutcome> SharePosterService::fallbackTextShare(SharePosterData data, PosterIdentity identity)
{
    const QString text = shareText(data, identity.inviteCode, posterDownloadUrl());
    const std::optional<ShareResult> shared = co_await ShareUtils::shareText(data.title, text);
    co_return shared;
}

QCoro::Task<ShareOutcome> SharePosterService::generateAndSharePoster(SharePosterData data)
{
    // Everything of the user is read and named before the first await: the
    // program may be on its way out when the avatar arrives, and GCC 12 may
    // destroy a temporary of an awaited call's arguments twice (the avatar's
    // address, which shares its text with the user's record, was freed so).
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const PosterIdentity identity = PosterIdentity::current();
    UserManager *users = UserManager::instance();
    const QString avatarAddress = users ? users->getAvatar() : QString();
    posterLog(QStringLiteral("开始生成分享海报"));
    posterLog(QStringLiteral("开始加载头像和二维码"));
    // Read before the avatar's await, as it comes from the program's own resources and needs no
    // waiting. A failure leaves nullopt and the share goes on.
    const std::optional<QByteArray> qrBytes = loadPosterQrCode();
    const std::optional<QByteArray> avatarBytes = co_await loadPosterAvatar(avatarAddress);
    if (!root)
        co_return std::nullopt;
    posterLog(QStringLiteral("资源加载完成 - 头像: ") + posterByteCount(avatarBytes) + QStringLiteral(", 二维码: ")
              + posterByteCount(qrBytes));
    const QImage avatar = decodePosterPart(avatarBytes, QStringLiteral("头像"));
    const QImage qrCode = decodePosterPart(qrBytes, QStringLiteral("二维码"));

    posterLog(QStringLiteral("开始创建海报Widget"));
    posterLog(QStringLiteral("开始将Widget转换为图片"));
    // A null `avatar` or `qrCode` may be passed on here; each layout decides what to show in its
    // place.
    const std::optional<QByteArray> png = co_await renderPng(data, avatar, qrCode, identity);
    if (!root)
        co_return std::nullopt;
    // Reached only with the root alive, so a missing picture here means that rendering or encoding
    // failed, and the text share can still be shown.
    if (!png) {
        posterLog(QStringLiteral("海报图片生成失败，使用文本分享"));
        co_return co_await fallbackTextShare(data, identity);
    }
    posterLog(QStringLiteral("海报图片生成成功，大小: ") + QString::number(png->size()) + QStringLiteral(" bytes"));
    const std::optional<QString> path = savePoster(*png);
    if (!path) {
        posterLog(QStringLiteral("生成海报异常: 无法保存海报文件"));
        co_return co_await fallbackTextShare(data, identity);
    }
    posterLog(QStringLiteral("海报已保存到: ") + *path);
    posterLog(QStringLiteral("开始分享海报图片"));
    const QString text = shareText(data, identity.inviteCode, posterDownloadUrl());
    // Named before the await: GCC 12 mishandles literals inside its arguments.
    const QStringList files {*path};
    // Both callbacks are free functions that only log, so they hold no reference to this coroutine
    // and may be called even after it has ended.
    ShareUtils::ErrorCallback onError = &logPosterShareFailure;
    ShareUtils::SuccessCallback onSuccess = &logPosterShared;
    const std::optional<ShareResult> shared
        = co_await ShareUtils::shareFiles(files, std::move(onError), std::move(onSuccess), data.title, text);
    // If the program ended while the share was open, its result is dropped and the caller gets
    // nullopt.
    co_return root ? shared : std::nullopt;
}

// Each record is named before the await: GCC 12 may destroy a temporary of
// a co_await call's arguments twice, which frees strings still in use.
QCoro::Task<ShareOutcome> SharePosterService::shareLearningPoster(QString title, int totalWords, int correctCount,
                                                          double accuracy, bool isReview)
{
    const SharePosterData data = learningPoster(title, totalWords, correctCount, accuracy, isReview);
    co_return co_await generateAndSharePoster(data);
}

// Takes the values in the order of statisticsPoster() and passes them through unchanged.
QCoro::Task<ShareOutcome> SharePosterService::shareStatisticsPoster(QString levelText, qint64 streakDays, qint64 masteredWords,
                                                            qint64 reviewWords, qint64 totalMinutes,
                                                            qint64 learnedWords)
{
    const SharePosterData data
        = statisticsPoster(levelText, streakDays, masteredWords, reviewWords, totalMinutes, learnedWords);
    co_return co_await generateAndSharePoster(data);
}

QCoro::Task<ShareOutcome> SharePosterService::shareDailyCheckInPoster(qint64 streakDays, qint64 todayWords,
                                                              qint64 todayMinutes)
{
    // The code is read here for the poster's row and again in generateAndSharePoster() for the
    // text. No await lies between building the data and that second read.
    const QString inviteCode = posterInviteCode();
    const SharePosterData data = dailyCheckInPoster(streakDays, todayWords, todayMinutes, inviteCode);
    co_return co_await generateAndSharePoster(data);
}

QCoro::Task<ShareOutcome> SharePosterService::shareInvitePoster()
{
    // Carries no user data itself; name, avatar and code are added from the session in the call
    // below.
    const SharePosterData data = invitePoster();
    co_return co_await generateAndSharePoster(data);
}
