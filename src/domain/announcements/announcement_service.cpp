/*
 * Keeps the ids of unread announcements in memory and mirrors them in the store. Start-up loads
 * the stored list, a check adds ids to it and `markAsRead` takes one out. Each of these changes
 * goes through `replaceUnread`, so the count follows the list. The check time stored by one check
 * is the reference for the next.
 */
#include "announcement_service.h"

#include "base/model/iso_date_time.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

namespace {
const QString announcementServiceTag = QStringLiteral("AnnouncementService");

void logCheckError(const QString &error)
{
    LogUtils::printErrorStack(u"检查未读公告异常: " + error, LogUtils::currentStack(), announcementServiceTag);
}
} // namespace

AnnouncementService::AnnouncementService(HttpUtils *http, QObject *parent) : Controller(parent), m_api(http) {}

void AnnouncementService::onInit()
{
    Controller::onInit();
    loadUnreadState();
}

void AnnouncementService::loadUnreadState()
{
    const SpService *store = SpService::to();
    if (!store) {
        LogUtils::printLog(announcementServiceTag, QStringLiteral("加载未读状态失败: 存储未注册"), {}, LogLevel::Error);
        return;
    }
    replaceUnread(storedUnread.read(store));
}

void AnnouncementService::replaceUnread(const QStringList &ids)
{
    setUnreadIds(ids);
    setUnreadCount(int(ids.size()));
}

qint64 AnnouncementService::referenceMicros(const QString &stored, qint64 nowMicros) const
{
    // An empty text means no check time has been stored yet.
    if (stored.isEmpty())
        return nowMicros - firstLookBackMicros;
    if (const std::optional<qint64> parsed = IsoDateTime::toEpochMicros(stored, IsoDateTime::Form::Extended))
        return *parsed;
    // Kept as it is, the time would fail every check until something replaced
    // it: it counts as no check, and this check writes a good one.
    LogUtils::printLog(announcementServiceTag, u"上次检查时间无法读取，按首次检查处理: " + stored, {}, LogLevel::Warning, true);
    return nowMicros - firstLookBackMicros;
}

QCoro::Task<> AnnouncementService::checkUnreadAnnouncements()
{
    // The service may be destroyed while the request is under way, so after the wait its members
    // are reached only through `self`, once that has been tested.
    QPointer self = this;
    AnnouncementPageRequest request{.current = 1, .size = checkPageSize, .status = QStringLiteral("published")};
    const ApiResult<PageAnnouncementResponseDto> response = co_await m_api.page(std::move(request));
    if (!self)
        co_return;
    // A 2xx answer whose body could not be read: the decode error tells more than the status
    // would, so it is logged instead.
    if (response.ok() && !response.data() && !response.decodeError.isEmpty()) {
        logCheckError(response.decodeError);
        co_return;
    }
    if (!response.ok() || !response.data()) {
        // The status code stands in only when an answer came without a status text.
        const QString status = response.statusText.isEmpty() && response.answered()
                                   ? response.statusCodeText()
                                   : response.statusText;
        LogUtils::printLog(announcementServiceTag, u"获取公告列表失败: " + status);
        co_return;
    }
    SpService *store = SpService::to();
    if (!store) {
        logCheckError(QStringLiteral("存储未注册"));
        co_return;
    }

    // The clock counts milliseconds and the records' times are in microseconds, hence the factor.
    const qint64 nowMicros = Clock::current().nowMs() * 1000;
    const qint64 reference = self->referenceMicros(storedCheckTime.read(store), nowMicros);
    // Read after the wait, so an id marked as read during the request is not brought back by an
    // older copy of the list.
    QStringList unread = self->unreadIds();
    for (const AnnouncementDto &record : response.data()->records) {
        const std::optional<qint64> created = record.createdMicros();
        // Only strictly later records count. A record whose time cannot be read is never reported
        // as new.
        if (created && *created > reference)
            unread.append(record.modelId);
    }
    // When the last check time was not written, the same records are found again. The first
    // occurrence stays, which keeps the order.
    unread.removeDuplicates();
    self->replaceUnread(unread);

    // The check time goes last: after a failed write the next check looks
    // back from the old one again.
    if (!storedUnread.write(store, unread)) {
        logCheckError(QStringLiteral("写入未读列表失败"));
        co_return;
    }
    if (!storedCheckTime.write(store, IsoDateTime::toLocalText(nowMicros)))
        logCheckError(QStringLiteral("写入检查时间失败"));
}

void AnnouncementService::markAsRead(const QString &id)
{
    QStringList unread = unreadIds();
    // One removal is enough because a check leaves each id in the list once. An unknown id ends
    // here without a change signal.
    if (!unread.removeOne(id))
        return;
    replaceUnread(unread);
    SpService *store = SpService::to();
    if (!store || !storedUnread.write(store, unread))
        LogUtils::printLog(announcementServiceTag, u"标记已读失败: " + (store ? u"写入失败"_qs : u"存储未注册"_qs), {}, LogLevel::Error);
}
