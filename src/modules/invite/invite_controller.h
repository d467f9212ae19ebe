#pragma once

#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/invite/invite_api.h"
#include "modules/invite/invite_records.h"

#include <QVariant>

#include <algorithm>
#include <optional>

// The invite page's data: the counters, the friends who registered with the
// user's code ten a page under the reward filter, and the code's copy and
// share. A page counts only once its answer is taken: a failed page is asked
// again by the next load-more. A reset (a filter, a refresh) drops every
// answer still on its way, and so does a newer counters request. An answer
// that cannot be read changes nothing and is logged.
class InviteController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // An inviteStats, or null before the first answer.
    Q_PROPERTY(QVariant stats READ statsValue NOTIFY statsChanged)
    // The records in the server's order; its `loading` is on while a page loads.
    Q_PROPERTY(ListModelBase *records READ recordModel CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    // null (all), 0 (pending) or 1 (granted).
    Q_PROPERTY(QVariant selectedRewardStatus READ selectedRewardStatusValue NOTIFY selectedRewardStatusChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(QString inviteCode READ getInviteCode NOTIFY inviteCodeChanged)
    // On while a refresh (both loads) runs.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit InviteController(InviteApi api = InviteApi(), QObject *parent = nullptr);

    static constexpr int recordsPageSize = 10;

    const std::optional<InviteStats> &stats() const { return m_stats; }
    const QList<InviteRecord> &records() const { return m_records.items(); }
    ListModelBase *recordModel() { return &m_records; }
    int currentPage() const { return std::max(1, m_records.pagesTaken()); }
    int pageSize() const { return recordsPageSize; }
    std::optional<int> selectedRewardStatus() const { return m_rewardStatus; }
    void setSelectedRewardStatus(std::optional<int> status);
    qint64 total() const { return m_records.total(); }
    bool hasMore() const { return m_records.count() < total(); }
    bool refreshing() const { return m_refreshing > 0; }

    // The counters and page 1 together; completes when both have.
    QCoro::Task<> loadAll();
    // With reset: page 1 of the current filter into an emptied list; without:
    // the page after the last one taken, appended (nothing while a page loads).
    QCoro::Task<> loadRecords(bool reset = false);
    QCoro::Task<> loadStats();
    // The next page while the server reports more.
    QCoro::Task<> loadMore();

    // The signed-in user's code, or "".
    Q_INVOKABLE QString getInviteCode() const;
    // The code to the clipboard with a toast; without a code only the warning.
    Q_INVOKABLE void copyInviteCode();
    QCoro::Task<> shareInvite();

    // For QML.
    Q_INVOKABLE void refresh() { loadAll(); }
    Q_INVOKABLE void requestMore() { loadMore(); }
    Q_INVOKABLE void share() { shareInvite(); }
    // Sets the filter (null, 0 or 1) and loads its page 1, also when it was already chosen.
    Q_INVOKABLE void selectRewardStatus(const QVariant &status);

Q_SIGNALS:
    void statsChanged();
    void currentPageChanged();
    void selectedRewardStatusChanged();
    void totalChanged();
    void hasMoreChanged();
    void inviteCodeChanged();
    void refreshingChanged();

protected:
    void onInit() override;

private:
    QVariant statsValue() const { return m_stats ? QVariant::fromValue(*m_stats) : QVariant(); }
    QVariant selectedRewardStatusValue() const { return m_rewardStatus ? QVariant(*m_rewardStatus) : QVariant(); }
    QCoro::Task<Result<ListPage<InviteRecord>>> loadRecordPage(int page);

    InviteApi m_api;
    GadgetListModel<InviteRecord> m_records;
    std::optional<InviteStats> m_stats;
    std::optional<int> m_rewardStatus;
    NewestWins m_statsRequests;
    quint64 m_statsReceived = 0;
    int m_refreshing = 0;
    bool m_hadMore = false;
};
