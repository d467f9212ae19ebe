/*
 * Loads and holds the invite page's state. Records and counters take separate paths: `loadRecords`
 * drives `m_records`, which calls back into `loadRecordPage` for a page, while `loadStats` fills
 * `m_stats` under a ticket. `loadAll` runs both at once, on start and on refresh. Changes in the
 * list model reach the page through signal connections made in the constructor.
 */
#include "invite_controller.h"

#include "base/session/user_manager.h"
#include "domain/statistics/share_poster_service.h"
#include "logging/log_utils.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QCoroTask>
#include <QPointer>

namespace {
const QString inviteControllerTag = QStringLiteral("InviteController");

// To the log file: an answer of the wrong shape is the server's fault, not the user's.
void logUnreadable(const QString &what, const QString &error)
{
    LogUtils::printLog(inviteControllerTag, what + error, {}, LogLevel::Warning, true);
}
} // namespace

InviteController::InviteController(InviteApi api, QObject *parent)
    : Controller(parent), m_api(std::move(api)), m_records(this)
{
    m_records.setLoader([this](int page) { return loadRecordPage(page); });
    m_records.setFetchOnScroll(false); // more comes only by the button
    // hasMore() depends on both the row count and the total, which change through separate
    // signals, so both run this check. `m_hadMore` keeps the last announced value: with a total of
    // 25, going from 10 to 20 rows emits nothing, and reaching 25 emits once.
    const auto checkMore = [this] {
        if (hasMore() != m_hadMore) {
            m_hadMore = hasMore();
            Q_EMIT hasMoreChanged();
        }
    };
    connect(&m_records, &ListModelBase::countChanged, this, checkMore);
    connect(&m_records, &ListModelBase::totalChanged, this, &InviteController::totalChanged);
    connect(&m_records, &ListModelBase::totalChanged, this, checkMore);
    connect(&m_records, &ListModelBase::pageChanged, this, &InviteController::currentPageChanged);
    if (UserManager *users = UserManager::instance())
        connect(users, &UserManager::userInfoChanged, this, &InviteController::inviteCodeChanged);
}

void InviteController::onInit()
{
    Controller::onInit();
    loadAll();
}

void InviteController::setSelectedRewardStatus(std::optional<int> status)
{
    if (m_rewardStatus == status)
        return;
    m_rewardStatus = status;
    Q_EMIT selectedRewardStatusChanged();
}

void InviteController::selectRewardStatus(const QVariant &status)
{
    bool isNumber = false;
    const int value = status.toInt(&isNumber);
    // Null, invalid and non-numeric values all mean "no filter"; a text such as "1" converts and
    // counts as 1.
    setSelectedRewardStatus(status.isNull() || !status.isValid() || !isNumber ? std::nullopt : std::optional(value));
    loadRecords(true);
}

QCoro::Task<> InviteController::loadAll()
{
    QPointer self = this;
    // A count, not a flag, because refreshes can overlap: two of them take it 1, 2, 1, 0, and the
    // signal fires only at the first 1 and at 0.
    ++m_refreshing;
    if (m_refreshing == 1)
        Q_EMIT refreshingChanged();
    // Both tasks start running when called, so the two requests are under way together; awaiting
    // each call directly would run them one after the other.
    QCoro::Task<> stats = loadStats();
    QCoro::Task<> records = loadRecords(true);
    co_await stats;
    co_await records;
    // The controller may be destroyed while the loads run, so `m_refreshing` must not be touched
    // before this test.
    if (!self)
        co_return;
    if (--m_refreshing == 0)
        Q_EMIT refreshingChanged();
}

QCoro::Task<> InviteController::loadRecords(bool reset)
{
    if (reset)
        co_await m_records.reload(); // drops the answers still on their way
    else
        co_await m_records.loadNextPage();
}

// Called by `m_records` through the loader. The code after the wait touches no member, which is
// why there is no lifetime check here as in loadStats; using a member there would need one.
QCoro::Task<Result<ListPage<InviteRecord>>> InviteController::loadRecordPage(int page)
{
    using Page = ListPage<InviteRecord>;
    const std::optional<int> filter = m_rewardStatus;
    const ApiResult<std::optional<InviteRecordPage>> answer = co_await m_api.getRecords(page, recordsPageSize, filter);
    // Only an answer that arrived but could not be read is logged; a failed request just passes
    // its status text on.
    if (!answer.ok() || !answer.data()) {
        if (answer.ok() && !answer.dataError().isEmpty())
            logUnreadable(u"邀请记录无法读取: "_qs, answer.dataError());
        co_return Result<Page>::failure(answer.ok() ? answer.dataError() : answer.statusText);
    }
    if (!*answer.data()) // no "data": nothing changes
        co_return Result<Page>::failure(QString());
    // The outer optional says the answer was readable, the inner one that it held "data"; both
    // were tested above.
    const InviteRecordPage &taken = **answer.data();
    co_return Page{taken.records, false, taken.total};
}

QCoro::Task<> InviteController::loadStats()
{
    // Taken before the wait, so a later call makes this ticket stale: if request A is followed by
    // B, A's answer is dropped even when it arrives last.
    const NewestWins::Ticket request = m_statsRequests.next();
    QPointer self = this;
    const ApiResult<std::optional<InviteStats>> answer = co_await m_api.getStats();
    if (!self || !m_statsRequests.isCurrent(request))
        co_return;
    if (answer.ok() && !answer.dataError().isEmpty())
        logUnreadable(u"邀请统计无法读取: "_qs, answer.dataError());
    // The counters already shown stay, and no signal is sent.
    if (!answer.ok() || !answer.data() || !*answer.data())
        co_return;
    InviteStats stats = **answer.data();
    // Numbered only once the answer is accepted, so dropped or failed answers use up no number.
    stats.received = ++m_statsReceived;
    m_stats = stats;
    Q_EMIT statsChanged();
}

QCoro::Task<> InviteController::loadMore()
{
    // False before the first page, when count and total are both 0; 20 rows of 23 load another
    // page, 23 of 23 do not.
    if (!hasMore())
        co_return;
    co_await loadRecords(false);
}

QString InviteController::getInviteCode() const
{
    UserManager *users = UserManager::instance();
    // No user manager and a user without a code both give the empty text that copyInviteCode
    // answers with its warning.
    return users ? users->userInfo().inviteCode.value_or(QString()) : QString();
}

void InviteController::copyInviteCode()
{
    const QString code = getInviteCode();
    if (code.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("暂无邀请码"));
        return;
    }
    const Status copied = SharePlatform::copyText(code);
    if (!copied) {
        ToastUtils::showError(copied.error());
        return;
    }
    ToastUtils::showSuccess(QStringLiteral("邀请码已复制到剪贴板"));
    LogUtils::printLog(inviteControllerTag, u"邀请码已复制: " + code);
}

QCoro::Task<> InviteController::shareInvite()
{
    LogUtils::printLog(inviteControllerTag, QStringLiteral("开始分享邀请海报"));
    co_await SharePosterService::shareInvitePoster();
    LogUtils::printLog(inviteControllerTag, QStringLiteral("邀请海报分享完成"));
}
