/*
 * Tests the link settings and the announcement feature, from the reading of a body's text up to
 * the finished QML page. The detail and list classes run the real controllers against a scripted
 * local HTTP server: a test sets the replies, then creates the controller, which starts loading at
 * once, and then waits on the event loop until loading ends. Controllers, the preferences store
 * and the unread tracker sit in the process-wide Registry, so the cleanup of those two classes
 * resets it before it lets go of the server the controllers talk to. Environment variables, the
 * picture cache and the desktop flag are process-wide as well, and the tests that change them
 * clear or restore them.
 */
#include "base/configured_links.h"
#include "base/model/iso_date_time.h"
#include "base/sp_service.h"
#include "domain/announcements/announcement_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/announcement/announcement_body.h"
#include "modules/announcement/announcement_controller.h"
#include "modules/announcement/announcement_detail_controller.h"
#include "modules/announcement/announcement_text_document.h"
#include "platform/screen_utils.h"
#include "test_support.h"
#include "widgets/network_image_cache.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {

// Both endpoints have a fixed path. The page number and the announcement id travel in the JSON
// body, so a reply for one certain page has to be chosen by looking into the body, as
// askingForPage does.
const QString announcementListPath = QStringLiteral("/api/announcements/page");
const QString announcementDetailPath = QStringLiteral("/api/announcements/modelId");

// A page of `count` announcements whose ids start at `firstId`.
QByteArray announcementPageBody(int count, int firstId = 1)
{
    // Ids run upwards from firstId: a count of 3 with firstId 11 gives 11, 12 and 13, the rows
    // that follow a full first page.
    Json records = Json::array();
    for (int i = 0; i < count; ++i)
        records.push_back({{"modelId", firstId + i}, {"title", "公告" + std::to_string(firstId + i)},
            {"content", "正文"}, {"createdAt", "2025-03-05T10:00:00"}});
    // The total stays 100 whatever the count. A page of nine rows that still ends the list
    // therefore shows that the number of rows received decides, not this total.
    return QByteArray::fromStdString(Json {{"records", records}, {"total", 100}}.dump());
}

// Requests to the page endpoint asking for page `current`.
std::function<bool(const FakeHttpServer::Request &)> askingForPage(int current)
{
    // The page number is captured by value, because the server keeps the predicate and calls it
    // after this function has returned.
    return [current](const FakeHttpServer::Request &request) {
        // With exceptions turned off, a body that is not JSON parses to a discarded value, which
        // is no object and so matches nothing. A body without "current" counts as page 0, while
        // the pages of these tests start at 1.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        return body.is_object() && body.value("current", 0) == current;
    };
}

// Visible items of that name in the visual tree under `root` (delegates and footers included).
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    // Walks childItems(), the visual children, because delegates made by a view need not be
    // QObject children of the page and findChild() could miss them.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        // isVisible() is the effective visibility: an item inside a hidden parent is not counted,
        // even if its own flag was never changed.
        if (child->objectName() == name && child->isVisible())
            found.append(child);
        found += visibleNamed(child, name);
    }
    return found;
}

// Keeps the order of the rows, so a single comparison catches missing, extra and reordered rows.
QStringList announcementIds(const QList<Announcement> &rows)
{
    QStringList ids;
    for (const Announcement &row : rows)
        ids.append(row.id);
    return ids;
}

// A store and the unread tracker, for the tests that open or mark announcements.
struct AnnouncementUnreadStore
{
    // The folder of the database is removed together with this struct. The two pointers below are
    // not deleted here; they are handed to the Registry in the constructor.
    QTemporaryDir dir;
    SpService *store = nullptr;
    AnnouncementService *service = nullptr;

    explicit AnnouncementUnreadStore(FakeAppServer &fake, const QStringList &unread)
    {
        // The order matters: the store is opened, registered and filled before the service is
        // made. The tests expect the new service to know these unread ids from the start, and
        // nothing else tells it of them.
        store = new SpService(dir.filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(store->init());
        Registry::instance().put<SpService>(store);
        store->setList(AnnouncementService::storedUnread.key(), unread);
        service = Registry::instance().put<AnnouncementService>(new AnnouncementService(fake.http.get()));
    }
};

} // namespace

// Every link setting is read from its variable, and has its default without it.
class TestConfiguredLinks : public QObject
{
    Q_OBJECT

    using Getter = QString (*)();

private Q_SLOTS:
    void eachSetting_data()
    {
        // Each row pairs a variable with its getter and the text expected while the variable is
        // unset.
        QTest::addColumn<QByteArray>("variable");
        // A plain function pointer is no type that QTest can carry in a column without
        // registration, so the getter travels as an integer and is cast back in the test.
        QTest::addColumn<quintptr>("getter");
        QTest::addColumn<QString>("fallback");
        const auto row = [](const char *variable, Getter getter, const QString &fallback) {
            // The variable's name goes in as an argument of "%s", since addRow takes a printf
            // format first.
            QTest::addRow("%s", variable) << QByteArray(variable) << quintptr(getter) << fallback;
        };
        // The fallbacks of the two agreement pages hold only while QUEYAN_AGREEMENT_BASE_URL is
        // unset, which is why eachSetting clears it first.
        const QString agreements = u"https://www.queyan.example/xy/"_qs;
        row("QUEYAN_OFFICIAL_WEBSITE_URL", &ConfiguredLinks::officialWebsiteUrl, u"https://www.queyan.example"_qs);
        row("QUEYAN_USER_AGREEMENT_URL", &ConfiguredLinks::userAgreementUrl, agreements + u"yhxy.html");
        row("QUEYAN_PRIVACY_POLICY_URL", &ConfiguredLinks::privacyPolicyUrl, agreements + u"ysxy.html");
        row("QUEYAN_FILING_NUMBER", &ConfiguredLinks::filingNumber, u"ICP备案号：未配置"_qs);
        row("QUEYAN_FILING_AUTHORITY_TEXT", &ConfiguredLinks::filingAuthorityText, u"备案信息可在备案查询网站核验"_qs);
        row("QUEYAN_FILING_LOOKUP_URL", &ConfiguredLinks::filingLookupUrl, u"https://beian.queyan.example"_qs);
        row("QUEYAN_XIAOHONGSHU_URL", &ConfiguredLinks::xiaohongshuUrl, u"https://www.queyan.example/xiaohongshu"_qs);
        row("QUEYAN_DOUYIN_URL", &ConfiguredLinks::douyinUrl, u"https://www.queyan.example/douyin"_qs);
        row("QUEYAN_DOUYIN_ACCOUNT_TITLE", &ConfiguredLinks::douyinAccountTitle, u"雀言坊官方号"_qs);
        row("QUEYAN_BILIBILI_URL", &ConfiguredLinks::bilibiliUrl, u"https://www.queyan.example/bilibili"_qs);
        row("QUEYAN_BILIBILI_SPACE_TITLE", &ConfiguredLinks::bilibiliSpaceTitle, u"雀言坊学习空间"_qs);
        row("QUEYAN_QQ_GROUP_URL", &ConfiguredLinks::qqGroupUrl, u"https://www.queyan.example/qq-group"_qs);
        row("QUEYAN_QQ_GROUP_NAME", &ConfiguredLinks::qqGroupName, u"雀言坊学习交流群"_qs);
        row("QUEYAN_CUSTOMER_SERVICE_URL", &ConfiguredLinks::customerServiceUrl,
            u"https://support.queyan.example/chat"_qs);
        row("QUEYAN_SUPPORT_EMAIL", &ConfiguredLinks::supportEmail, u"support@queyan.example"_qs);
        // The one setting whose fallback is empty: without the variable there is no access code at
        // all, a case that developerAccessCode goes through further down.
        row("QUEYAN_DEVELOPER_ACCESS_CODE", &ConfiguredLinks::developerAccessCode, QString());
    }
    void eachSetting()
    {
        QFETCH(QByteArray, variable);
        QFETCH(quintptr, getter);
        QFETCH(QString, fallback);
        const auto read = reinterpret_cast<Getter>(getter);
        // This variable moves the two agreement addresses, so a value from the surrounding
        // environment would make their fallbacks fail. It is remembered, cleared and put back at
        // the end.
        const QByteArray agreementBefore = qgetenv("QUEYAN_AGREEMENT_BASE_URL");
        qunsetenv("QUEYAN_AGREEMENT_BASE_URL");
        qunsetenv(variable.constData());
        QCOMPARE(read(), fallback);
        // Blanks around the value are trimmed and text outside ASCII survives. The same getter is
        // called again after each change, so a setting that kept its first value would fail here.
        qputenv(variable.constData(), "  https://elsewhere.example/页面  ");
        QCOMPARE(read(), u"https://elsewhere.example/页面"_qs);
        // A value of nothing but blanks counts as unset and gives the fallback, not an empty
        // address.
        qputenv(variable.constData(), "   ");
        QCOMPARE(read(), fallback);
        qunsetenv(variable.constData());
        if (!agreementBefore.isEmpty())
            qputenv("QUEYAN_AGREEMENT_BASE_URL", agreementBefore);
    }

    void agreementsFollowTheAgreementSite()
    {
        const QByteArray before = qgetenv("QUEYAN_AGREEMENT_BASE_URL");
        // The base ends in a slash and the expected addresses have just one before "xy": joining
        // must not double it.
        qputenv("QUEYAN_AGREEMENT_BASE_URL", "http://127.0.0.1:8765/");
        QCOMPARE(ConfiguredLinks::userAgreementUrl(), u"http://127.0.0.1:8765/xy/yhxy.html"_qs);
        QCOMPARE(ConfiguredLinks::privacyPolicyUrl(), u"http://127.0.0.1:8765/xy/ysxy.html"_qs);
        // qgetenv gives an empty array both for an unset and for an empty variable, so either one
        // is put back as unset.
        before.isEmpty() ? qunsetenv("QUEYAN_AGREEMENT_BASE_URL") : qputenv("QUEYAN_AGREEMENT_BASE_URL", before);
    }

    void developerAccessCode_data()
    {
        QTest::addColumn<QByteArray>("configured"); // empty: unset
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("opens");
        // With no code configured, the empty setting and the empty entry are equal. A bare
        // comparison would open here, so this row demands that being equal is not enough.
        QTest::addRow("unset, nothing entered") << QByteArray() << QString() << false;
        QTest::addRow("unset, six digits") << QByteArray() << u"000000"_qs << false;
        QTest::addRow("set, the same") << QByteArray("482913") << u"482913"_qs << true;
        QTest::addRow("set, another") << QByteArray("482913") << u"482914"_qs << false;
        QTest::addRow("set, empty entered") << QByteArray("482913") << QString() << false;
        // In this row and the next the entry equals the configured value and is still refused: a
        // configured code counts only when it is made of six digits.
        QTest::addRow("not six digits") << QByteArray("12345") << u"12345"_qs << false;
        QTest::addRow("letters") << QByteArray("abcdef") << u"abcdef"_qs << false;
    }
    void developerAccessCode()
    {
        QFETCH(QByteArray, configured);
        QFETCH(QString, entered);
        QFETCH(bool, opens);
        // An empty column means no variable at all. The variable is removed rather than set to an
        // empty text, so the first two rows test the truly unset case.
        configured.isEmpty() ? qunsetenv("QUEYAN_DEVELOPER_ACCESS_CODE")
                             : qputenv("QUEYAN_DEVELOPER_ACCESS_CODE", configured);
        QCOMPARE(ConfiguredLinks::acceptsDeveloperAccessCode(entered), opens);
        qunsetenv("QUEYAN_DEVELOPER_ACCESS_CODE");
    }
};

namespace {
// A rich-text edit filled by an AnnouncementTextDocument ("filler"), built
// with `properties` ("html", "body") already given.
std::unique_ptr<QObject> filledTextEdit(QQmlEngine &engine, const QVariantMap &properties)
{
    // The QML module is compiled into the resources; without this path the engine would not find
    // the import. The engine has to outlive the returned edit, so callers declare it first and it
    // is destroyed last.
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    QQmlComponent component(&engine);
    // The alias makes the filler, a C++ object, reachable from the test through
    // property("filler"). The properties html and body are bound to it, so a test can give the
    // text either at creation or later through setText().
    component.setData(
        QByteArrayLiteral("import QtQuick\nimport Queyan.Announcement\n"
                          "TextEdit { id: edit; width: 300; textFormat: TextEdit.RichText\n"
                          "  property alias filler: filler; property bool html; property string body\n"
                          "  AnnouncementTextDocument { id: filler; document: edit.textDocument; html: edit.html; text: edit.body } }"),
        QUrl(u"qrc:/announcementTextTest.qml"_qs));
    // Initial properties are set before the component completes, which setting them on the
    // finished object could not imitate. textGivenWhileBuiltIsShown depends on this.
    std::unique_ptr<QObject> edit(component.createWithInitialProperties(properties));
    if (!edit)
        qWarning().noquote() << component.errorString();
    // Null when the QML did not load, with the reason logged above; callers check the pointer
    // before they use it.
    return edit;
}
} // namespace

// How a body is read: HTML or Markdown, its pictures cut out, its time shown.
class TestAnnouncementBody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void htmlOrMarkdown_data()
    {
        // The rows fix which tags turn a text into HTML. Whatever is not recognised is treated as
        // Markdown, the empty text included.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::addRow("plain text") << u"欢迎使用雀言坊"_qs << false;
        QTest::addRow("empty") << QString() << false;
        // The line break counts in its spellings with and without a slash or a space, and tag
        // names count in either case.
        QTest::addRow("<br>") << u"第一行<br>第二行"_qs << true;
        QTest::addRow("<br />") << u"第一行<br />第二行"_qs << true;
        QTest::addRow("<BR/>") << u"第一行<BR/>第二行"_qs << true;
        QTest::addRow("<P>") << u"<P>段落</P>"_qs << true;
        // Bold alone does not make a body HTML, and neither does a paragraph tag with attributes,
        // whereas a table tag with attributes does. The rows must stay apart: a looser pattern for
        // one tag would change the answer for another.
        QTest::addRow("only <b>") << u"<b>加粗</b>的文字"_qs << false;
        QTest::addRow("only <p class=x>") << u"<p class=x>段落</p><p class=\"y\">又一段</p>"_qs << false;
        // More than one blank between the tag name and href is accepted, but an anchor that has no
        // href is not a sign of HTML.
        QTest::addRow("<a href") << u"请看<a  href=\"https://queyan.example\">这里</a>"_qs << true;
        QTest::addRow("<a> without address") << u"<a name=\"x\">锚点</a>"_qs << false;
        // Heading tags count with an existing level only: h3 makes the text HTML, h7 leaves it
        // Markdown.
        QTest::addRow("<h7>") << u"<h7>标题</h7>"_qs << false;
        QTest::addRow("<h3>") << u"<h3>标题</h3>"_qs << true;
        QTest::addRow("<Table border>") << u"<Table border=1><tr><td>1</td></tr></Table>"_qs << true;
        QTest::addRow("markdown heading") << u"# 标题\n正文"_qs << false;
    }
    void htmlOrMarkdown()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QCOMPARE(AnnouncementBody::isHtml(text), html);
    }

    void markdownPicturesAreBlocks()
    {
        // Two pictures with only line breaks between them, one with an alternative text, the other
        // with an address in angle brackets and a title. Of each just the bare address is kept.
        const QString text
            = u"# 活动\n看图：\n![海报](https://a.example/p.png)\n\n![](<https://a.example/q.png> \"标题\")\n结束"_qs;
        const QList<AnnouncementBodyBlock> blocks = AnnouncementBody::blocksOf(text, false);
        // The line break before the first picture stays with the text above it, and the one after
        // the second stays with the text below. The blank stretch between the pictures gives no
        // block, so four blocks come out and not five.
        const QList<AnnouncementBodyBlock> expected {{false, u"# 活动\n看图：\n"_qs, {}},
            {true, {}, u"https://a.example/p.png"_qs}, {true, {}, u"https://a.example/q.png"_qs},
            {false, u"\n结束"_qs, {}}};
        QCOMPARE(blocks, expected);
        // HTML keeps its pictures inside.
        const QString html = u"<p>图</p>![x](https://a.example/p.png)"_qs;
        // With the HTML flag set the body stays one block, even though it holds Markdown picture
        // syntax that would be cut out otherwise.
        QCOMPARE(AnnouncementBody::blocksOf(html, true), (QList<AnnouncementBodyBlock> {{false, html, {}}}));
    }

    // Past the cap the pictures are left out; the text around them stays.
    void markdownPicturesStopAtTheCap()
    {
        // Five pictures more than the cap, numbered from 0, so the address of the last one kept
        // tells which ones were dropped.
        QString text = u"开头\n"_qs;
        for (int i = 0; i < AnnouncementBody::maxPictures + 5; ++i)
            text += u"![图](https://a.example/p" + QString::number(i) + u".png)\n";
        text += u"结尾"_qs;
        const QList<AnnouncementBodyBlock> blocks = AnnouncementBody::blocksOf(text, false);
        QStringList pictures;
        for (const AnnouncementBodyBlock &block : blocks)
            if (block.isImage)
                pictures.append(block.url);
        QCOMPARE(pictures.size(), AnnouncementBody::maxPictures);
        // The last picture kept has the index maxPictures - 1, so the first ones in the text stay
        // and the surplus at the end goes.
        QCOMPARE(pictures.last(), u"https://a.example/p" + QString::number(AnnouncementBody::maxPictures - 1) + u".png");
        QCOMPARE(blocks.first().text, u"开头\n"_qs);
        // Compares the ending only: what remains of the lines whose pictures were dropped may
        // stand before the closing words.
        QVERIFY(blocks.last().text.endsWith(u"结尾"));
    }

    // An HTML body's pictures: the first ones up to the count, and of those
    // only as many as fit in the byte cap.
    void htmlPicturesStopAtTheCaps_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("side"); // of a square of incompressible pixels
        QTest::addColumn<int>("fetched");
        QTest::addColumn<int>("shown");
        const int overCount = AnnouncementBody::maxPictures + 5;
        // Pictures of 8 by 8 pixels are far too small to reach the byte cap, so in this row the
        // count alone sets the limit.
        QTest::addRow("more than the count") << overCount << 8 << AnnouncementBody::maxPictures
                                             << AnnouncementBody::maxPictures;
        // About 6.25 MB each: two fit in 16 MiB, the third does not.
        QTest::addRow("more than the bytes") << 3 << 1250 << 3 << 2;
    }
    void htmlPicturesStopAtTheCaps()
    {
        QFETCH(int, pictures);
        QFETCH(int, side);
        QFETCH(int, fetched);
        QFETCH(int, shown);
        // The cache is shared by the whole process. A picture left from an earlier row would be
        // shown without a request and the count of requests below would be wrong.
        NetworkImageCache::instance().clear();
        QImage noise(side, side, QImage::Format_ARGB32);
        // A linear congruential generator on unsigned 32-bit numbers, where overflow simply wraps.
        // Its noise leaves PNG nothing to compress, so 1250 × 1250 pixels of 4 bytes stay near
        // 6,250,000 bytes. The fixed seed gives the same picture in each run.
        quint32 seed = 7;
        for (int y = 0; y < side; ++y) {
            auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < side; ++x)
                line[x] = (seed = seed * 1664525u + 1013904223u);
        }
        FakeHttpServer server;
        QVERIFY(server.start());
        FakeHttpServer::Reply picture;
        // The buffer writes straight into the reply's body, so saving the picture fills the reply.
        QBuffer buffer(&picture.body);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && noise.save(&buffer, "PNG"));
        picture.contentType = "image/png";
        QString html = u"<p>图</p>"_qs;
        QList<QUrl> addresses;
        for (int i = 0; i < pictures; ++i) {
            const QString path = u"/p" + QString::number(i) + u".png";
            server.setReply(path, picture);
            addresses.append(QUrl(server.baseUrl() + path));
            html += u"<img src=\"" + addresses.last().toString() + u"\">";
        }
        // Taken before the text is set, so that only log lines written from here on are counted.
        const TestSupport::LogMark mark;
        QQmlEngine engine;
        std::unique_ptr<QObject> edit = filledTextEdit(engine, {{u"html"_qs, true}});
        QVERIFY(edit);
        // The text is given after the edit is complete, so this goes through the later path and
        // not through the initial properties.
        edit->property("filler").value<AnnouncementTextDocument *>()->setText(html);
        QTextDocument *text = edit->property("textDocument").value<QQuickTextDocument *>()->textDocument();
        // Counts the addresses for which the document holds a picture. One that has not arrived or
        // was left out gives a null image.
        const auto loaded = [&] {
            return int(std::count_if(addresses.begin(), addresses.end(), [text](const QUrl &url) {
                return !text->resource(QTextDocument::ImageResource, url).value<QImage>().isNull();
            }));
        };
        // Every picture asked for is shown or, past the bytes, left out with a line.
        QTRY_COMPARE(loaded() + int(mark.text().count(u"公告图片总大小超出上限")), fetched);
        // In the row about bytes the wait above ends at 2 pictures shown plus 1 logged as left
        // out, which makes the 3 fetched. This line then pins how the sum is split.
        QCOMPARE(loaded(), shown);
        // Pictures past the count are not even asked for, whereas one past the byte cap has been
        // fetched before it is dropped.
        QCOMPARE(server.requests().size(), fetched);
        // Drops the noise pictures again, so that they do not fill the cache for the tests that
        // follow.
        NetworkImageCache::instance().clear();
    }

    void timeShown_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        // Has to be the same moment as the one passed to formatTime in timeShown, because the rows
        // are worked out backwards from it.
        const QDateTime now(QDate(2025, 3, 6), QTime(12, 0));
        const auto ago = [&now](qint64 seconds) { return now.addSecs(-seconds).toString(Qt::ISODate); };
        QTest::addRow("59 min") << ago(59 * 60) << u"59分钟前"_qs;
        // Whole units are rounded down: 30 seconds are 0 minutes, and 86,340 seconds, one minute
        // short of a day, are still 23 hours.
        QTest::addRow("first minute") << ago(30) << u"0分钟前"_qs;
        QTest::addRow("1 h") << ago(3600) << u"1小时前"_qs;
        QTest::addRow("23 h 59 min") << ago(24 * 3600 - 60) << u"23小时前"_qs;
        // At exactly 24 hours the text changes from an age to the date, written without leading
        // zeros.
        QTest::addRow("24 h") << ago(24 * 3600) << u"2025-3-5"_qs;
        QTest::addRow("weeks") << u"2024-12-09T08:00:00"_qs << u"2024-12-9"_qs;
        // A time that cannot be parsed is shown as the server sent it.
        QTest::addRow("unparsable") << u"上周三"_qs << u"上周三"_qs;
        // A time two hours ahead, as from a server whose clock runs fast, is held at 0 minutes and
        // does not become negative.
        QTest::addRow("future") << now.addSecs(7200).toString(Qt::ISODate) << u"0分钟前"_qs;
        // The text ends in "Z" and has to be converted before it is compared. The expected two
        // minutes therefore hold in any time zone the test runs in.
        QTest::addRow("UTC text") << now.toUTC().addSecs(-120).toString(Qt::ISODate) << u"2分钟前"_qs;
    }
    void timeShown()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(
            AnnouncementDetailController::formatTime(createdAt, QDateTime(QDate(2025, 3, 6), QTime(12, 0))), shown);
    }

    void htmlResourcesAreListed()
    {
        // One remote picture named twice, a local file and a relative table background: the
        // addresses a document could ask for are not limited to img tags.
        const QString html = u"<p>图<img src=\"https://a.example/p.png\"><img src=\"file:///etc/hostname\">"
                             "<img src=\"https://a.example/p.png\"></p>"
                             "<table background=\"local.png\"><tr><td>格</td></tr></table>"_qs;
        const QList<QUrl> found = AnnouncementTextDocument::resourcesOf(html);
        QVERIFY2(
            found.contains(QUrl(u"https://a.example/p.png"_qs)), qPrintable(QVariant::fromValue(found).toString()));
        // Listing does not filter. The local file is named here like the others; that nothing is
        // read from it is checked by htmlNeverReadsALocalFile.
        QVERIFY(found.contains(QUrl(u"file:///etc/hostname"_qs)));
        QVERIFY(found.contains(QUrl(u"local.png"_qs)));
        // The address used twice is listed once, so going through the list does not ask for the
        // same picture again.
        QCOMPARE(found.count(QUrl(u"https://a.example/p.png"_qs)), 1);
    }

    // Server HTML that names a local picture gets nothing from the disk.
    void htmlNeverReadsALocalFile()
    {
        // The picture really exists and can be read. With a missing file the null image at the end
        // would prove nothing.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"secret.png"_qs);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file));
        const QUrl local = QUrl::fromLocalFile(file);

        QQmlEngine engine;
        std::unique_ptr<QObject> edit = filledTextEdit(engine, {{u"html"_qs, true}});
        QVERIFY(edit);
        auto *filler = edit->property("filler").value<AnnouncementTextDocument *>();
        QVERIFY(filler);
        filler->setText(
            u"<p>看<img src=\""_qs + local.toString() + u"\"> 和 <a href=\"https://a.example\">链接</a></p>"_qs);

        auto *document = qobject_cast<QQuickItem *>(edit.get())->property("textDocument").value<QQuickTextDocument *>();
        QTextDocument *text = document->textDocument();
        // Checks first that the text has reached the document; otherwise the missing picture could
        // just mean that nothing was set yet.
        QVERIFY(text->toPlainText().contains(u"链接"_qs));
        QVERIFY(text->defaultStyleSheet().contains(u"text-decoration: none"_qs));
        // Asks for the very address the HTML names, which is how the document would look for the
        // picture when it is laid out.
        const QVariant loaded = text->resource(QTextDocument::ImageResource, local);
        QVERIFY(loaded.value<QImage>().isNull());
    }

    // The page builds the edit with its text already given: the edit's own
    // (empty) text, set as it completes, must not win.
    void textGivenWhileBuiltIsShown_data()
    {
        // One row for each way of filling the document, since both formats have to survive the
        // completion of the edit.
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("text");
        QTest::addRow("html") << true << u"<h2>欢迎加入</h2><p>感谢你选择雀言坊。</p>"_qs;
        QTest::addRow("markdown") << false << u"## 欢迎加入\n\n感谢你选择雀言坊。"_qs;
    }

    void textGivenWhileBuiltIsShown()
    {
        QFETCH(bool, html);
        QFETCH(QString, text);
        QQmlEngine engine;
        std::unique_ptr<QObject> edit = filledTextEdit(engine, {{u"html"_qs, html}, {u"body"_qs, text}});
        QVERIFY(edit);
        auto *document = edit->property("textDocument").value<QQuickTextDocument *>();
        // toPlainText() drops the markup of either format, so the same sentence serves both rows.
        // The check is repeated for a while, because the text may be set only after the edit has
        // been created.
        QTRY_VERIFY(document->textDocument()->toPlainText().contains(u"感谢你选择雀言坊"_qs));
    }

    void markdownGetsItsFormats()
    {
        // Runs on a bare QTextDocument without QML: Qt reads the Markdown first, then
        // styleMarkdown changes the formats it finds.
        QTextDocument document;
        document.setMarkdown(u"# 大标题\n\n正文 *强调* `代码` [链接](https://a.example)"_qs);
        AnnouncementTextDocument::styleMarkdown(&document, false, QColor(0x68, 0x49, 0xDD));
        const QTextBlock heading = document.begin();
        // The heading is the first block and its text is one fragment, so that fragment's format
        // speaks for the whole heading.
        QCOMPARE(heading.begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize), 24);
        QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), 800);
        bool sawLink = false, sawCode = false;
        // The paragraph falls into fragments, one for each run of the same format, so link and
        // code are found by their format and not by their position.
        for (auto it = heading.next().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                sawLink = true;
                QCOMPARE(format.foreground().color(), QColor(0x68, 0x49, 0xDD));
                QVERIFY(!format.fontUnderline());
            }
            // Inline code is recognised by the fixed-pitch font that Qt's Markdown reader gives
            // it.
            if (format.fontFixedPitch()) {
                sawCode = true;
                QCOMPARE(format.intProperty(QTextFormat::FontPixelSize), 14);
            }
        }
        // Without these flags the loop would pass just as well if no link or code fragment had
        // been found.
        QVERIFY(sawLink && sawCode);
    }
};

// One announcement, loaded for its route's id.
class TestAnnouncementDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    // Holds the ids "7" and "8" as unread. Opening 7 has to leave 8 behind, which shows that one
    // announcement is marked and not the whole list.
    std::unique_ptr<AnnouncementUnreadStore> m_unread;
    std::unique_ptr<FakeClock> m_clock;

    // The controller asks for its announcement as soon as it is made, so a test sets the reply
    // before it calls this.
    AnnouncementDetailController *open(const QString &id)
    {
        return Registry::instance().put<AnnouncementDetailController>(
            new AnnouncementDetailController(id, m_fake->http.get()));
    }
    // The state shared by all failures: a general title, no time and a substitute body. That body
    // is written in Markdown, so the HTML flag has to be off or its asterisks would be shown.
    static void expectPlaceholders(const AnnouncementDetailController &controller)
    {
        QCOMPARE(controller.title(), u"公告"_qs);
        QCOMPARE(controller.timeText(), QString());
        QCOMPARE(controller.blocks(), (QList<AnnouncementBodyBlock> {{false, u"*暂无内容*"_qs, {}}}));
        QVERIFY(!controller.bodyIsHtml());
        QVERIFY(!controller.isLoading());
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        // Noon, so the announcement of 11:00 in loadedIsShownAndReadOnce reads as one hour old.
        // The fixed clock keeps that true on any day.
        m_clock->setDateTime(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
        m_fake = std::make_unique<FakeAppServer>();
        m_unread = std::make_unique<AnnouncementUnreadStore>(*m_fake, QStringList {u"7"_qs, u"8"_qs});
    }
    void cleanup()
    {
        // The Registry goes first, while the HTTP client, the database folder and the clock that
        // its objects use still exist.
        TestSupport::resetRegistry();
        m_unread.reset();
        m_fake.reset();
        m_clock.reset();
    }

    void loadedIsShownAndReadOnce()
    {
        m_fake->server.setReply(announcementDetailPath,
            FakeHttpServer::Reply::json(
                R"({"modelId": 7, "title": "新功能", "content": "<p>你好</p>", "createdAt": "2025-03-05T11:00:00"})"));
        AnnouncementDetailController *controller = open(u"7"_qs);
        // Loading is reported directly after creation, before the event loop has run, so a page
        // never shows the placeholders as if they were the answer.
        QVERIFY(controller->isLoading());
        QTRY_VERIFY(!controller->isLoading());
        QCOMPARE(controller->title(), u"新功能"_qs);
        QCOMPARE(controller->timeText(), u"1小时前"_qs);
        QVERIFY(controller->bodyIsHtml());
        QCOMPARE(controller->blocks().value(0).text, u"<p>你好</p>"_qs);
        // The id is sent as the text "7", just as the route gave it, although the server answers
        // with the number 7.
        QVERIFY(m_fake->lastBody(announcementDetailPath) == (Json {{"modelId", "7"}}));
        // Checked twice, in the running service and in the store, because a change kept only in
        // memory would be lost at the next start.
        QCOMPARE(m_unread->service->unreadIds(), QStringList {u"8"_qs});
        QCOMPARE(m_unread->store->getList(AnnouncementService::storedUnread.key()), QStringList {u"8"_qs});
        QCOMPARE(m_fake->server.requestsTo(announcementDetailPath).size(), 1);
    }

    void notLoadedShowsPlaceholders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<int>("requests");
        // A reply that would load well. In the row without an id it shows that the placeholders
        // come from not asking, which the expected 0 requests confirm.
        const auto good = FakeHttpServer::Reply::json(R"({"modelId": 7, "title": "x", "content": "y"})");
        QTest::addRow("no id") << QString() << good << 0;
        QTest::addRow("unknown id") << u"7"_qs << FakeHttpServer::Reply::json(R"({"message": "not found"})", 404) << 1;
        QTest::addRow("null answer") << u"7"_qs << FakeHttpServer::Reply::json("null") << 1;
        // Valid JSON, but the title is a number where a text is expected: such a record is refused
        // as a whole, not shown in part.
        QTest::addRow("record of the wrong shape") << u"7"_qs << FakeHttpServer::Reply::json(R"({"title": 3})") << 1;
        QTest::addRow("not JSON") << u"7"_qs << FakeHttpServer::Reply {.body = "<html>"} << 1;
    }
    void notLoadedShowsPlaceholders()
    {
        QFETCH(QString, id);
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(int, requests);
        m_fake->server.setReply(announcementDetailPath, reply);
        AnnouncementDetailController *controller = open(id);
        QTRY_VERIFY(!controller->isLoading());
        expectPlaceholders(*controller);
        QCOMPARE(m_fake->server.requestsTo(announcementDetailPath).size(), requests);
        // An announcement that could not be shown stays unread, so both ids are still there.
        QCOMPARE(m_unread->service->unreadCount(), 2);
    }

    void closedBeforeTheAnswer()
    {
        FakeHttpServer::Reply slow = FakeHttpServer::Reply::json(R"({"modelId": 7, "title": "晚到", "content": "x"})");
        // The delay leaves time to remove the controller while its request is under way.
        slow.delayMs = 100;
        m_fake->server.setReply(announcementDetailPath, slow);
        QPointer<AnnouncementDetailController> controller = open(u"7"_qs);
        // Waits until the request has reached the server. Removed any earlier, the controller
        // might go before it had asked, and no late answer would be tested.
        QTRY_COMPARE(m_fake->server.requestsTo(announcementDetailPath).size(), 1);
        Registry::instance().remove<AnnouncementDetailController>();
        // The QPointer turns null when the object is really destroyed, which need not happen
        // within remove() itself.
        QTRY_VERIFY(!controller);
        // Longer than the 100 ms of the reply, so the late answer has come in by the time the
        // unread ids are checked. It must neither touch the destroyed controller nor mark the
        // announcement as read.
        QTest::qWait(250);
        QCOMPARE(m_unread->service->unreadCount(), 2);
        QCOMPARE(m_unread->store->getList(AnnouncementService::storedUnread.key()), (QStringList {u"7"_qs, u"8"_qs}));
    }
};

// The list: pages of ten, the load-more control, refreshes and the layout.
class TestAnnouncementList : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    // Records the toasts of one test. NoticeCenter is shared by the process, so each test gets a
    // new spy and counts its own toasts alone.
    std::unique_ptr<QSignalSpy> m_toasts;

    AnnouncementController *start()
    {
        return Registry::instance().put<AnnouncementController>(new AnnouncementController(m_fake->http.get()));
    }
    // The reply is bound to the page number and not to the order of requests, so the first page
    // can be asked for again and still gets its own rows.
    void servePage(int current, const QByteArray &body, int status = 200, int delayMs = 0)
    {
        FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(body, status);
        reply.delayMs = delayMs;
        m_fake->server.setMatchReply(announcementListPath, askingForPage(current), reply);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeAppServer>();
        m_toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
    }
    void cleanup()
    {
        TestSupport::resetRegistry();
        m_toasts.reset();
        m_fake.reset();
    }

    void firstPage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("hasMore");
        // A page holds ten rows. Fewer mean the end of the list, while exactly ten leave open
        // whether more follow, so the control for more is offered.
        QTest::addRow("9 rows") << 9 << false;
        QTest::addRow("10 rows") << 10 << true;
        QTest::addRow("none") << 0 << false;
    }
    void firstPage()
    {
        QFETCH(int, rows);
        QFETCH(bool, hasMore);
        servePage(1, announcementPageBody(rows));
        AnnouncementController *controller = start();
        // True before the event loop has run: the first load belongs to the start of the
        // controller and needs no call from the page.
        QVERIFY(controller->isLoadingData());
        QTRY_VERIFY(!controller->isLoadingData());
        QCOMPARE(controller->announcements().size(), rows);
        QCOMPARE(controller->hasMore(), hasMore);
        QVERIFY(
            m_fake->lastBody(announcementListPath) == (Json {{"current", 1}, {"size", 10}, {"status", "published"}}));
        QVERIFY(m_toasts->isEmpty());
    }

    void fullLastPageThenEmpty()
    {
        servePage(1, announcementPageBody(10));
        servePage(2, announcementPageBody(0));
        AnnouncementController *controller = start();
        QTRY_VERIFY(controller->hasMore() && !controller->isLoadingData());
        // waitFor runs the event loop until the task has ended, so the results can be checked on
        // the next line.
        QCoro::waitFor(controller->loadMoreAnnouncements());
        QCOMPARE(m_fake->lastBody(announcementListPath).value("current", 0), 2);
        // With exactly ten announcements the first page looks as if more followed. Only the empty
        // second page ends the list, and the ten rows stay.
        QVERIFY(!controller->hasMore());
        QCOMPARE(controller->announcements().size(), 10);
        // Nothing more is asked for.
        QCoro::waitFor(controller->loadMoreAnnouncements());
        // Still two requests: once the list has ended, a further call finishes without asking the
        // server.
        QCOMPARE(m_fake->server.requestsTo(announcementListPath).size(), 2);
    }

    void failedLoadMoreCanBeTriedAgain()
    {
        // Page 1 is answered by its own match, so the two queued replies below are left for
        // loading more: first the failure, then rows 11 to 13.
        servePage(1, announcementPageBody(10));
        m_fake->server.setReplies(announcementListPath,
            {FakeHttpServer::Reply::json("{}", 500), FakeHttpServer::Reply::json(announcementPageBody(3, 11))});
        AnnouncementController *controller = start();
        QTRY_VERIFY(controller->hasMore() && !controller->isLoadingData());
        QCoro::waitFor(controller->loadMoreAnnouncements());
        QCOMPARE(controller->announcements().size(), 10);
        // A failure is not the end of the list. Were this flag cleared, the second attempt below
        // would ask for nothing.
        QVERIFY(controller->hasMore());
        // Loading more fails without a toast, unlike a failed refresh, which
        // failedRefreshToastsAndEmpties covers.
        QVERIFY(m_toasts->isEmpty());
        QCoro::waitFor(controller->loadMoreAnnouncements());
        // The 10 rows from before plus the 3 new ones; as 3 is less than a full page, the list
        // ends here.
        QCOMPARE(controller->announcements().size(), 13);
        QVERIFY(!controller->hasMore());
    }

    void failedRefreshToastsAndEmpties()
    {
        // Replies are used in order: the first load gets ten rows, the refresh gets the failure.
        m_fake->server.setReplies(announcementListPath,
            {FakeHttpServer::Reply::json(announcementPageBody(10)), FakeHttpServer::Reply::json("{}", 503)});
        AnnouncementController *controller = start();
        QTRY_COMPARE(controller->announcements().size(), 10);
        QCoro::waitFor(controller->refreshAnnouncements());
        QCOMPARE(m_fake->lastBody(announcementListPath).value("current", 0), 1);
        // The old rows are dropped and not kept beside the error, and loading has ended, so the
        // page does not wait forever.
        QVERIFY(controller->announcements().isEmpty());
        QVERIFY(!controller->isLoadingData());
        QCOMPARE(m_toasts->size(), 1);
        // The toast comes as a map in the signal's first argument; its text is under "message".
        QCOMPARE(
            m_toasts->constLast().constFirst().toMap().value(u"message"_qs).toString(), u"加载公告失败，请稍后重试"_qs);
    }

    void refreshDuringLoadMoreKeepsItsOwnRows()
    {
        servePage(1, announcementPageBody(10));
        AnnouncementController *controller = start();
        QTRY_VERIFY(controller->hasMore() && !controller->isLoadingData());
        // Page 2 is held back for 150 ms while page 1 is answered at once, so the refresh
        // overtakes the load that began before it.
        servePage(2, announcementPageBody(10, 11), 200, 150);
        // The task is kept and not waited for, so that the refresh can start while it is running.
        auto more = controller->loadMoreAnnouncements();
        // The second request has to be at the server before the refresh begins; otherwise the two
        // would not overlap.
        QTRY_COMPARE(m_fake->server.requestsTo(announcementListPath).size(), 2);
        QCoro::waitFor(controller->refreshAnnouncements());
        // Lets the overtaken load finish as well. Its rows 11 to 20 belong to the list as it was
        // before the refresh and have to be thrown away.
        QCoro::waitFor(more);
        QTest::qWait(50);
        // Page 1 again, and none of the late page 2.
        QStringList firstPage;
        for (int id = 1; id <= 10; ++id)
            firstPage.append(QString::number(id));
        QCOMPARE(announcementIds(controller->announcements()), firstPage);
        // This comes from the full page 1 of the refresh. The late answer must not change it, nor
        // leave the loading flag set.
        QVERIFY(controller->hasMore());
        QVERIFY(!controller->isLoadingData());
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("columns");
        // A window wider than high gets the grid from 800 pixels on, with a third column at 1300,
        // while one of 700 pixels falls back to the list.
        QTest::addRow("800×600") << 800 << 600 << u"announcementGrid"_qs << 2;
        QTest::addRow("1300×900") << 1300 << 900 << u"announcementGrid"_qs << 3;
        QTest::addRow("700×600") << 700 << 600 << u"announcementList"_qs << 1;
        QTest::addRow("900×1200, higher than wide") << 900 << 1200 << u"announcementList"_qs << 1;
        // Higher than wide like the row before, yet it gets the grid: from 1200 pixels on the test
        // reports a desktop, and there the shape of the window does not lead to the list.
        QTest::addRow("1250×1600, desktop") << 1250 << 1600 << u"announcementGrid"_qs << 3;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, view);
        QFETCH(int, columns);
        // Just one of the ten ids is unread, so exactly one card may carry the mark.
        AnnouncementUnreadStore unread(*m_fake, {u"2"_qs});
        // Titles and summaries that take their two lines each.
        Json records = Json::array();
        for (int id = 1; id <= 10; ++id)
            records.push_back({{"modelId", id}, {"title", std::string(60, 'W')}, {"content", std::string(100, 'W')},
                               {"createdAt", "2025-03-05T10:00:00"}});
        // Ten rows make a full page, which is what brings up the load-more control looked for
        // below.
        servePage(1, QByteArray::fromStdString(Json {{"records", records}, {"total", 100}}.dump()));
        AnnouncementController *controller = start();
        QTRY_COMPARE(controller->announcements().size(), 10);
        ScreenUtils *screen = ScreenUtils::instance();
        // The flag belongs to a shared object, so its value is remembered here and put back at the
        // end for the tests that follow.
        const bool desktopBefore = screen->isDesktop();
        screen->setIsDesktop(width >= 1200);

        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Queyan/Announcement/AnnouncementPage.qml"_qs));
        // The size is given at creation, so the page chooses its view for the final size from the
        // start.
        std::unique_ptr<QObject> page(
            component.createWithInitialProperties({{u"width"_qs, width}, {u"height"_qs, height}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        // The view lays out its footer when it is polished, which takes a window.
        QQuickWindow window;
        window.resize(width, height);
        // Sets the visual parent only: the page is drawn in the window but still belongs to its
        // unique_ptr.
        qobject_cast<QQuickItem *>(page.get())->setParentItem(window.contentItem());
        window.show();
        auto *shown = page->findChild<QQuickItem *>(view);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(page->property("columns").toInt(), columns);
        // The columns share the whole width: a grid 800 pixels wide with 2 columns would have
        // cells of 400.
        QCOMPARE(shown->property("cellWidth").toReal(), shown->width() / columns);
        // The load-more control follows a full page; the unread row is marked.
        auto *root = qobject_cast<QQuickItem *>(page.get());
        // Waits, because the footer appears only once the window has polished the view; the marks
        // are counted after that.
        QTRY_COMPARE(visibleNamed(root, u"announcementLoadMore"_qs).size(), 1);
        QCOMPARE(visibleNamed(root, u"announcementUnreadPill"_qs).size(), 1);
        // Every card holds its lines, the footer with the time included.
        if (columns == 1) {
            // implicitHeight is what the content needs and height is what the card was given. Half
            // a pixel is allowed for rounding; anything more would mean that lines are cut off.
            for (QQuickItem *card : visibleNamed(root, u"announcementListCard"_qs))
                QVERIFY2(card->implicitHeight() <= card->height() + 0.5,
                         qPrintable(u"%1 in %2"_qs.arg(card->implicitHeight()).arg(card->height())));
        }
        screen->setIsDesktop(desktopBefore);
    }
};

QY_REGISTER_TEST(TestConfiguredLinks);
QY_REGISTER_TEST(TestAnnouncementBody);
QY_REGISTER_TEST(TestAnnouncementDetail);
QY_REGISTER_TEST(TestAnnouncementList);
#include "tst_announcement_pages.moc"
