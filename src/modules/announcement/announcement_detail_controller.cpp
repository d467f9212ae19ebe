/*
 * Shows one announcement: fetches it by id, fills title, time and body blocks, then marks it as
 * read. Placeholders and the loading state are set in the constructor, so the page has something
 * to draw before the answer comes. A failed load only ends the loading state and leaves the
 * placeholder body. Links, pictures and customer service open in pages of their own.
 */
#include "announcement_detail_controller.h"

#include "base/configured_links.h"
#include "base/model/iso_date_time.h"
#include "domain/announcements/announcement_service.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/route_instance.h"
#include "logging/log_utils.h"
#include "webview/web_view_pages.h"
#include "widgets/toast_utils.h"

#include <QPointer>
#include <QUrl>

namespace {
const QString announcementDetailTag = QStringLiteral("AnnouncementDetailPage");
} // namespace

AnnouncementDetailController::AnnouncementDetailController(QString id, HttpUtils *http, QObject *parent)
    : BaseController(parent), m_id(std::move(id)), m_api(http), m_blocks(this)
{
    setIsLoading(true);
    showBody({});
}

QString AnnouncementDetailController::idOf(const RouteInstance &route)
{
    // The "id" parameter wins; "modelId" is read only when it is empty, and the result may still
    // be empty.
    const QString id = route.parameter(QStringLiteral("id"));
    return id.isEmpty() ? route.parameter(QStringLiteral("modelId")) : id;
}

void AnnouncementDetailController::onInit()
{
    BaseController::onInit();
    load();
}

QCoro::Task<> AnnouncementDetailController::load()
{
    // Without an id there is nothing to ask for: loading ends and the placeholder body stays.
    if (m_id.isEmpty()) {
        setIsLoading(false);
        co_return;
    }
    // Guards the wait below: the controller can be destroyed, or closed while still alive, before
    // the answer arrives.
    QPointer self = this;
    const QString id = m_id;
    const ApiResult<AnnouncementDto> response = co_await m_api.detail(id);
    // A page closed meanwhile shows and marks nothing.
    if (!self || isClosed())
        co_return;
    // A success without data counts as a failure too, and is the one case logged here.
    if (!response.ok() || !response.data()) {
        if (response.ok())
            LogUtils::printLog(announcementDetailTag, u"公告详情解析失败: " + response.decodeError);
        setIsLoading(false);
        co_return;
    }
    const AnnouncementDto &announcement = *response.data();
    setTitle(announcement.title.isEmpty() ? placeholderTitle : announcement.title);
    setTimeText(
        announcement.createdAt.isEmpty() ? QString() : formatTime(announcement.createdAt, Clock::current().now()));
    showBody(announcement.content);
    setIsLoading(false);
    // Reached only after the content has been handed to the page, so a failed load never marks the
    // announcement as read. The service may be absent.
    if (AnnouncementService *service = AnnouncementService::to())
        service->markAsRead(id);
    LogUtils::printLog(announcementDetailTag, u"公告 " + id + u" 已标记为已读");
}

void AnnouncementDetailController::showBody(const QString &content)
{
    // The placeholder takes the same path as real content, so format flag and blocks always
    // describe the same text.
    const QString shown = content.isEmpty() ? placeholderBody : content;
    const bool html = AnnouncementBody::isHtml(shown);
    setBodyIsHtml(html);
    m_blocks.setItems(AnnouncementBody::blocksOf(shown, html));
}

QString AnnouncementDetailController::formatTime(const QString &createdAt, const QDateTime &now)
{
    // A time that does not parse is shown just as the server sent it.
    const std::optional<qint64> micros = IsoDateTime::toEpochMicros(createdAt, IsoDateTime::Form::Lenient);
    if (!micros)
        return createdAt;
    // Microseconds are cut to milliseconds to match the clock. Ninety minutes give 5,400,000 ms,
    // which is past hourMs and divides down to 1 hour.
    const qint64 elapsedMs = now.toMSecsSinceEpoch() - *micros / 1000;
    constexpr qint64 minuteMs = 60'000, hourMs = 60 * minuteMs, dayMs = 24 * hourMs;
    if (elapsedMs >= dayMs) {
        // From 24 hours on the local date is shown, without zero padding: 2024-3-5.
        const QDate date = QDateTime::fromMSecsSinceEpoch(*micros / 1000).date();
        return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
    }
    if (elapsedMs >= hourMs)
        return QString::number(elapsedMs / hourMs) + u"小时前";
    // A server clock ahead of ours shows as just now, as on the feeds card.
    return QString::number(std::max<qint64>(0, elapsedMs) / minuteMs) + u"分钟前";
}

void AnnouncementDetailController::openLink(const QString &address)
{
    LogUtils::printLog(announcementDetailTag, u"打开链接: " + address);
    // The web page itself refuses what is no web address.
    WebViewPages::open(address, QStringLiteral("链接详情"));
}

void AnnouncementDetailController::openImage(const QString &address)
{
    LogUtils::printLog(announcementDetailTag, u"点击图片: " + address);
    // The photo browser takes a list of items, so the single picture is wrapped in a list of one
    // and opened at index 0.
    const QVariantMap item {
        {QStringLiteral("url"), address}, {QStringLiteral("text"), QString()}, {QStringLiteral("flag"), false}};
    Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PhotoBrowser.qml")),
        QVariantMap {{QStringLiteral("items"), QVariantList {item}}, {QStringLiteral("initialIndex"), 0}},
        PageTransition::None);
}

void AnnouncementDetailController::openCustomerService()
{
    WebViewPages::open(ConfiguredLinks::customerServiceUrl(), QStringLiteral("联系客服"));
}
