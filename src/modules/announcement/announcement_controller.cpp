/*
 * Loads the published announcements page by page and opens the detail page of one. The list model
 * owns the paging state; it calls back into fetchPage for each page, and the methods here only
 * decide when it may load. Errors travel back as failed results, and only a refresh turns one into
 * a toast.
 */
#include "announcement_controller.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString announcementControllerTag = QStringLiteral("AnnouncementController");
} // namespace

AnnouncementController::AnnouncementController(HttpUtils *http, QObject *parent)
    : BaseController(parent), m_api(http), m_announcements(this)
{
    // The model keeps this lambda, which captures the controller; the model is a member, so the
    // two share one lifetime.
    m_announcements.setLoader([this](int page) { return fetchPage(page); });
}

void AnnouncementController::onInit()
{
    BaseController::onInit();
    loadAnnouncements();
}

QCoro::Task<> AnnouncementController::loadAnnouncements()
{
    // Unlike a refresh, a first load does not restart one that is already running.
    if (m_announcements.loading())
        co_return;
    co_await m_announcements.reload();
}

QCoro::Task<> AnnouncementController::loadMoreAnnouncements()
{
    if (!m_announcements.hasMore() || m_announcements.loading())
        co_return;
    co_await m_announcements.loadNextPage();
}

QCoro::Task<> AnnouncementController::refreshAnnouncements()
{
    // The controller may be destroyed during the wait, so the guard is tested before any member is
    // read.
    QPointer self = this;
    co_await m_announcements.reload();
    // Only the latest refresh speaks: a later one has started a new list.
    if (self && !m_announcements.loading() && !m_announcements.error().isEmpty())
        ToastUtils::showError(QStringLiteral("加载公告失败，请稍后重试"));
}

QCoro::Task<Result<ListPage<Announcement>>> AnnouncementController::fetchPage(int page)
{
    using Answer = Result<ListPage<Announcement>>;
    QPointer self = this;
    const ApiResult<PageAnnouncementResponseDto> response
        = co_await m_api.page({.current = page, .size = pageSize, .status = QStringLiteral("published")});
    if (!self)
        co_return Answer::failure(QStringLiteral("请求已取消"));
    if (response.ok() && response.data()) {
        // With twenty announcements in all, page 2 is still full, so an empty page 3 is what ends
        // the list.
        ListPage<Announcement> loaded;
        for (const AnnouncementDto &record : response.data()->records)
            loaded.items.append(Announcement::fromDto(record));
        // The total is not trusted: only a full page promises another.
        loaded.hasMore = loaded.items.size() >= pageSize;
        co_return loaded;
    }
    // The request succeeded but gave no data, so the reason lies in decodeError rather than in
    // statusText.
    if (response.ok()) {
        LogUtils::printErrorStack(
            u"加载公告异常: " + response.decodeError, LogUtils::currentStack(), announcementControllerTag);
        co_return Answer::failure(response.decodeError);
    }
    LogUtils::printLog(announcementControllerTag, u"加载公告失败: " + response.statusText);
    co_return Answer::failure(response.statusText);
}

void AnnouncementController::navigateToDetail(const QString &id)
{
    Navigation::instance().toNamed(u"/announcementDetail/" + id);
}
