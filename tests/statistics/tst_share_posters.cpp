/*
 * Checks share posters from their rows of figures through the shared text and the painted picture
 * to the PNG saved in the poster folder. Tests of rows and texts call the service's builders and
 * compare strings, layout tests paint with SharePosterPainter and probe single pixels, and share
 * tests run the whole coroutine to its end before looking in the folder. The renderer, the
 * logged-in user, the picture cache and the folder outlive a single test, so cleanup() has to
 * reset them each time.
 */
#include "base/api.h"
#include "base/session/user_manager.h"
#include "domain/statistics/share_poster_painter.h"
#include "domain/statistics/share_poster_service.h"
#include "statistics_fixture.h"
#include "test_support.h"
#include "widgets/network_image_cache.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

// A data table keeps its cells as QVariant, so a whole poster can be a column only once its type
// is declared here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SharePosterData)
Q_DECLARE_METATYPE(SharePosterType)

namespace PosterTests {

// The first row with the label wins. A missing label gives a marker instead of an empty string, so
// a failed comparison tells a lost row from an empty value.
QString valueOf(const SharePosterData &data, const QString &label)
{
    for (const auto &[key, value] : data.stats) {
        if (key == label)
            return value;
    }
    return u"<none>"_qs;
}

// A folder that does not exist lists as empty, so a test that expects no poster also passes when
// the folder was never made.
QStringList postersOnDisk()
{
    return QDir(SharePosterService::posterFolder()).entryList({u"雀言坊海报_*.png"_qs}, QDir::Files);
}

// A file that cannot be read gives a null image of size 0x0, which fails the callers' size check.
QImage pictureOf(const QString &name)
{
    return QImage(QDir(SharePosterService::posterFolder()).filePath(name));
}

QImage squareOf(QColor color)
{
    // A new QImage has uninitialised pixels, so it must be filled before anyone reads it.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The colour at a logical point of a rendered poster.
QColor posterPixel(const QImage &poster, double x, double y)
{
    // Layout coordinates are scaled to the picture's own pixels, and the cast drops any fraction
    // left.
    return poster.pixelColor(int(x * SharePosterPainter::pixelRatio), int(y * SharePosterPainter::pixelRatio));
}

} // namespace PosterTests

using namespace PosterTests;

class TestSharePosters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every data row, also when a check failed and returned
    // early, so no test starts with another's state.
    void cleanup()
    {
        // Takes out a renderer a test has set; the one that always fails would otherwise spoil
        // later shares.
        SharePosterService::setRenderer({});
        // Some tests expect exactly one poster on disk, so files of an earlier test must be gone.
        QDir(SharePosterService::posterFolder()).removeRecursively();
        UserManager::instance()->updateLoginUserInfo(UserInfoBean());
        NetworkImageCache::instance().clear();
    }

    void learningRows()
    {
        // The rate is handed in beside the counts: 17 of 20 is 85, shown with one decimal. The
        // last argument chooses the subtitle, 复习完成 for true and 学习完成 for false.
        const SharePosterData data = SharePosterService::learningPoster(u"俄语学习成就"_qs, 20, 17, 85, true);
        QCOMPARE(data.subtitle, u"复习完成"_qs);
        QCOMPARE(valueOf(data, u"学习数量"_qs), u"20 个"_qs);
        QCOMPARE(valueOf(data, u"正确数量"_qs), u"17 个"_qs);
        QCOMPARE(valueOf(data, u"正确率"_qs), u"85.0%"_qs);
        QVERIFY(!data.footer);
        QCOMPARE(SharePosterService::learningPoster(u"t"_qs, 1, 1, 100, false).subtitle, u"学习完成"_qs);
    }

    void statisticsRows()
    {
        // The total comes last among the arguments but first on the poster, so 40 becomes the row
        // 累计学习. Zero minutes still give a row, 0.0 小时.
        const SharePosterData none = SharePosterService::statisticsPoster(u"学习初学者"_qs, 3, 5, 2, 0, 40);
        const QStringList labels {u"累计学习"_qs, u"已掌握"_qs, u"连续学习"_qs, u"待复习"_qs, u"学习时长"_qs, u"学习等级"_qs};
        // valueOf() is blind to order, so the labels are collected as they come; a missing, extra
        // or moved row fails the comparison.
        QStringList order;
        for (const auto &entry : none.stats)
            order.append(entry.first);
        QCOMPARE(order, labels);
        QCOMPARE(valueOf(none, u"学习时长"_qs), u"0.0 小时"_qs);
        QCOMPARE(valueOf(none, u"累计学习"_qs), u"40 个单词"_qs);
        QCOMPARE(valueOf(none, u"学习等级"_qs), u"学习初学者"_qs);
        // Minutes become decimal hours here, 90 / 60 = 1.5, unlike the hours and minutes of the
        // check-in poster.
        QCOMPARE(valueOf(SharePosterService::statisticsPoster({}, 0, 0, 0, 90, 0), u"学习时长"_qs), u"1.5 小时"_qs);
    }

    // 60 is the first value that shows hours, and its zero minutes stay in the text. 125 splits
    // into 2 * 60 + 5, and 0 still gives a text, not an empty one.
    void checkInDuration_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addRow("under an hour") << qint64(45) << u"45分钟"_qs;
        QTest::addRow("one hour") << qint64(60) << u"1小时0分钟"_qs;
        QTest::addRow("two hours five") << qint64(125) << u"2小时5分钟"_qs;
        QTest::addRow("nothing") << qint64(0) << u"0分钟"_qs;
    }
    void checkInDuration()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(SharePosterService::checkInDuration(minutes), text);
    }

    void checkInInviteCode()
    {
        // An empty invite code keeps its row and shows 暂无 there. The 60 minutes are worded as
        // checkInDuration() words them.
        const SharePosterData without = SharePosterService::dailyCheckInPoster(4, 12, 60, {});
        QCOMPARE(without.subtitle, u"连续学习 4 天"_qs);
        QCOMPARE(valueOf(without, u"学习时长"_qs), u"1小时0分钟"_qs);
        QCOMPARE(valueOf(without, u"邀请码"_qs), u"暂无"_qs);
        // The footer is optional, so its presence is tested before it is read.
        QVERIFY(without.footer && without.footer->contains(SharePosterService::referralLine()));
        QCOMPARE(valueOf(SharePosterService::dailyCheckInPoster(4, 12, 60, u"AB12"_qs), u"邀请码"_qs), u"AB12"_qs);
    }

    void shareText_data()
    {
        QTest::addColumn<SharePosterData>("data");
        QTest::addColumn<bool>("listsStats");
        // Of the four kinds, only the learning poster's text lists its rows.
        QTest::addRow("learning") << SharePosterService::learningPoster(u"俄语学习成就"_qs, 20, 17, 85, false) << true;
        QTest::addRow("statistics") << SharePosterService::statisticsPoster(u"学习新手"_qs, 1, 2, 3, 4, 5) << false;
        QTest::addRow("check-in") << SharePosterService::dailyCheckInPoster(1, 2, 3, {}) << false;
        QTest::addRow("invite") << SharePosterService::invitePoster() << false;
    }
    void shareText()
    {
        QFETCH(SharePosterData, data);
        QFETCH(bool, listsStats);
        const QString url = u"https://www.queyan.example/download"_qs;
        // With an empty code the text must have no 🎁 line at all; the same data with a code
        // follows below. The start and end checks also fix the blank line after the title and the
        // address as the last line.
        const QString plain = SharePosterService::shareText(data, {}, url);
        QVERIFY(plain.startsWith(u"🎉 " + data.title + u"\n\n"));
        // One flag governs both the heading and the bullets: they appear together or not at all.
        QCOMPARE(plain.contains(u"📊"), listsStats);
        QCOMPARE(plain.contains(u"• "), listsStats);
        QVERIFY(plain.endsWith(u"\n下载体验：" + url + u'\n'));
        QVERIFY(!plain.contains(u"🎁"));
        const QString invited = SharePosterService::shareText(data, u"AB12"_qs, url);
        QVERIFY(invited.contains(u"\n🎁 我的邀请码：AB12\n" + SharePosterService::referralLine() + u'\n'));
    }

    void learningShareTextLines()
    {
        // Comparing the whole text fixes the order of its lines and the blank ones between them.
        // This poster has no footer, as learningRows() checks, yet the slogan still stands before
        // the address.
        const SharePosterData data = SharePosterService::learningPoster(u"俄语学习成就"_qs, 20, 17, 85, true);
        QCOMPARE(SharePosterService::shareText(data, {}, u"https://d.example/x"_qs),
                 u"🎉 俄语学习成就\n\n📊 复习完成\n• 学习数量：20 个\n• 正确数量：17 个\n• 正确率：85.0%\n\n"
                 "雀言坊｜一起高效学俄语！\n\n下载体验：https://d.example/x\n"_qs);
    }

    void identity_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // An empty nickname falls back to a default name, and the letter is then taken from that
        // name. For anna only the letter is capitalised; the name stays as typed.
        QTest::addRow("empty") << QString() << u"俄语学习者"_qs << u"俄"_qs;
        QTest::addRow("latin") << u"anna"_qs << u"anna"_qs << u"A"_qs;
        QTest::addRow("chinese") << u"小雀"_qs << u"小雀"_qs << u"小"_qs;
    }
    void identity()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        // Only the host of the address is kept: the scheme and /download are dropped.
        const PosterIdentity who = PosterIdentity::forNickname(nickname, {}, u"https://www.queyan.example/download"_qs);
        QCOMPARE(who.name, name);
        QCOMPARE(who.avatarLetter, letter);
        QCOMPARE(who.downloadHost, u"www.queyan.example"_qs);
    }

    // Every kind renders, with or without its pictures.
    void renders_data()
    {
        QTest::addColumn<SharePosterData>("data");
        QTest::addColumn<bool>("withPictures");
        const SharePosterData learning = SharePosterService::learningPoster(u"俄语学习成就"_qs, 20, 17, 85, false);
        const SharePosterData statistics = SharePosterService::statisticsPoster(u"学习新手"_qs, 9, 80, 12, 95, 1200);
        const SharePosterData checkIn = SharePosterService::dailyCheckInPoster(9, 30, 45, u"AB12"_qs);
        const SharePosterData invite = SharePosterService::invitePoster();
        // Four kinds, each with and without pictures, make eight rows; the suffix keeps their
        // names apart.
        for (const bool pictures : {true, false}) {
            const char *with = pictures ? "with pictures" : "without";
            QTest::addRow("learning, %s", with) << learning << pictures;
            QTest::addRow("statistics, %s", with) << statistics << pictures;
            QTest::addRow("check-in, %s", with) << checkIn << pictures;
            QTest::addRow("invite, %s", with) << invite << pictures;
        }
    }
    void renders()
    {
        QFETCH(SharePosterData, data);
        QFETCH(bool, withPictures);
        // A null image stands for a picture that could not be had; rendering must still succeed.
        const QImage avatar = withPictures ? squareOf(Qt::red) : QImage();
        const QImage qr = withPictures ? squareOf(Qt::black) : QImage();
        const PosterIdentity who = PosterIdentity::forNickname(u"anna"_qs, u"AB12"_qs, Api::downloadPageUrl());
        // waitFor() runs an event loop until the coroutine is done. The result is optional, so it
        // is checked before the bytes are decoded.
        const std::optional<QByteArray> png = QCoro::waitFor(SharePosterService::renderPng(data, avatar, qr, who));
        QVERIFY(png);
        const QImage picture = QImage::fromData(*png, "PNG");
        QCOMPARE(picture.size(), QSize(1125, 1800));
    }

    // The check-in layout draws the QR box only for a given picture.
    void checkInQrOnlyWhenGiven()
    {
        // Both pictures share the data and the identity, so a difference at the probed point can
        // come only from the QR image.
        const SharePosterData data = SharePosterService::dailyCheckInPoster(9, 30, 45, {});
        const PosterIdentity who = PosterIdentity::forNickname({}, {}, Api::downloadPageUrl());
        const QImage without = SharePosterPainter::render(data, {}, {}, who);
        const QImage with = SharePosterPainter::render(data, {}, squareOf(Qt::black), who);
        QCOMPARE(posterPixel(with, 187.5, 516), QColor(Qt::black));
        // Without it the card takes its place.
        QCOMPARE(posterPixel(without, 187.5, 516), QColor(Qt::white));
        // The fixed background, whatever the theme.
        const QColor corner = posterPixel(without, 1, 1);
        // The colour may stray by less than 12 either way: red from 97 to 119 around 0x6C, blue
        // from 220 to 242 around 0xE7. Green is not checked.
        QVERIFY2(qAbs(corner.red() - 0x6C) < 12 && qAbs(corner.blue() - 0xE7) < 12, qPrintable(corner.name()));
    }

    // The invite strip of the card layout appears only with a code.
    void cardInviteStripOnlyWithCode()
    {
        // Only the invite code in the identity differs between the two pictures, so the changed
        // pixel is due to it.
        const SharePosterData data = SharePosterService::learningPoster(u"俄语学习成就"_qs, 20, 17, 85, false);
        const QImage without = SharePosterPainter::render(data, {}, {}, PosterIdentity::forNickname({}, {}, {}));
        const QImage with = SharePosterPainter::render(data, {}, {}, PosterIdentity::forNickname({}, u"AB12"_qs, {}));
        // The strip sits where the card ends without it.
        QVERIFY(posterPixel(without, 60, 410) == QColor(Qt::white));
        QVERIFY(posterPixel(with, 60, 410) != QColor(Qt::white));
    }

    // Unreadable bytes and absent bytes both end as a null image, so callers have one case to
    // handle. The real PNG at the end shows that decodeImage() does not simply refuse everything.
    void brokenPictureIsNoPicture()
    {
        QVERIFY(SharePosterService::decodeImage(QByteArray("not a picture")).isNull());
        QVERIFY(SharePosterService::decodeImage(std::nullopt).isNull());
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && squareOf(Qt::red).save(&buffer, "PNG"));
        QCOMPARE(SharePosterService::decodeImage(png).size(), QSize(64, 64));
    }

    // Without a window the share dialog ends at once as done.
    void shareWritesOnePosterInAPrivateFolder()
    {
        QVERIFY(QCoro::waitFor(SharePosterService::shareInvitePoster()));
        const QStringList files = postersOnDisk();
        QCOMPARE(files.size(), 1);
        QCOMPARE(pictureOf(files.first()).size(), QSize(1125, 1800));
        // The mask keeps just the three bits that must be clear; the owner's own rights do not
        // matter here.
        QCOMPARE(QFile::permissions(SharePosterService::posterFolder())
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // The avatar's address shares its text with the user's record, which
    // here holds the only copy: the share must leave it alive (a copy of it
    // freed twice once damaged the heap and ended the program at quit).
    void aShareLeavesTheUsersRecordWhole()
    {
        FakeHttpServer pictures;
        QVERIFY(pictures.start());
        pictures.setReply(u"/avatar.png"_qs, StatisticsFixture::pictureReply());
        {
            // The block ends the local user's life before the share. Its strings would otherwise
            // hold further references to the same text, and one release too many in the share
            // could pass unnoticed.
            UserInfoBean user;
            user.userId = u"u-1"_qs;
            user.nickname = u"Ива Петрова"_qs;
            user.avatar = pictures.baseUrl() + u"/avatar.png";
            UserManager::instance()->updateLoginUserInfo(user);
        }
        QVERIFY(QCoro::waitFor(SharePosterService::shareInvitePoster()));
        // Proves that the avatar's address was really used, and fetched once; without a request
        // the checks below would say little.
        QCOMPARE(pictures.requestsTo(u"/avatar.png"_qs).size(), 1);
        QCOMPARE(UserManager::instance()->getAvatar(), pictures.baseUrl() + u"/avatar.png");
        QCOMPARE(UserManager::instance()->getNickname(), u"Ива Петрова"_qs);
        QCOMPARE(postersOnDisk().size(), 1);
    }

    void failedRenderSharesTextAndWritesNothing()
    {
        // Takes any arguments and returns a null image, which stands for a failed rendering. The
        // share must still end as done, with no file left behind.
        SharePosterService::setRenderer([](auto &&...) { return QImage(); });
        QVERIFY(QCoro::waitFor(SharePosterService::shareStatisticsPoster(u"学习新手"_qs, 1, 2, 3, 4, 5)));
        QVERIFY(postersOnDisk().isEmpty());
    }

    void oldPostersGoOnTheNextShare()
    {
        // cleanup() removes the folder after each test, and leave() can create files only in one
        // that exists.
        QVERIFY(QDir().mkpath(SharePosterService::posterFolder()));
        const QDir folder(SharePosterService::posterFolder());
        const auto leave = [&](const QString &name, qint64 hoursAgo) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // setFileTime() needs the file open. The age is in hours, so 25 sets the time back
            // 90000 seconds.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-hoursAgo * 3600),
                                     QFileDevice::FileModificationTime));
        };
        // Age and name both count: the poster of 25 hours goes, the one of 2 hours stays, and
        // notes.txt stays although it is the oldest.
        leave(u"share_poster_1.png"_qs, 25);
        leave(u"share_poster_2.png"_qs, 2);
        leave(u"notes.txt"_qs, 48);
        // Saving is what clears out old posters. Three arbitrary bytes will do, as nothing here
        // decodes the file.
        const std::optional<QString> path = SharePosterService::savePoster(QByteArray("png"));
        QVERIFY(path);
        QVERIFY(!folder.exists(u"share_poster_1.png"_qs));
        QVERIFY(folder.exists(u"share_poster_2.png"_qs));
        QVERIFY(folder.exists(u"notes.txt"_qs));
        // Named by when it was made, readable where it is saved or sent; a
        // second one in the same second does not replace the first.
        const QString name = QFileInfo(*path).fileName();
        QVERIFY2(QRegularExpression(u"^雀言坊海报_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.png$"_qs).match(name).hasMatch(),
            qPrintable(name));
        const std::optional<QString> second = SharePosterService::savePoster(QByteArray("png"));
        QVERIFY(second && *second != *path && QFileInfo::exists(*path));
    }
};

QY_REGISTER_TEST(TestSharePosters);
#include "tst_share_posters.moc"
