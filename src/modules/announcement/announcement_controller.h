#pragma once

#include "base/base_controller.h"
#include "domain/announcements/announcement_api.h"
#include "domain/announcements/announcement_dto.h"
#include "framework/list_model.h"

class HttpUtils;

// The published announcements, ten a page, in the server's order. A page of
// ten means another may follow; the next one comes only when asked for
// (`loadMoreAnnouncements`), never by scrolling. A refresh starts again from
// page 1 at once, and answers of the loads before it are dropped.
class AnnouncementController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // Its `loading` is on while a page loads; `canFetchMore` while another may follow.
    Q_PROPERTY(ListModelBase *announcements READ announcementModel CONSTANT)

public:
    // `http` defaults to the shared client.
    explicit AnnouncementController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    static constexpr int pageSize = 10;

    const QList<Announcement> &announcements() const { return m_announcements.items(); }
    ListModelBase *announcementModel() { return &m_announcements; }
    bool isLoadingData() const { return m_announcements.loading(); }
    bool hasMore() const { return m_announcements.hasMore(); }

    // The first page, unless a load runs.
    QCoro::Task<> loadAnnouncements();
    // The next page while one may follow and no load runs.
    QCoro::Task<> loadMoreAnnouncements();
    // Page 1 again with an emptied list; a failure says so in a toast.
    QCoro::Task<> refreshAnnouncements();

    Q_INVOKABLE void loadMore() { loadMoreAnnouncements(); }
    Q_INVOKABLE void refresh() { refreshAnnouncements(); }
    Q_INVOKABLE void navigateToDetail(const QString &id);

protected:
    void onInit() override;

private:
    // Pages come on request only: scrolling to the end asks for nothing.
    class PagedOnRequest : public GadgetListModel<Announcement>
    {
    public:
        using GadgetListModel::GadgetListModel;

    protected:
        void requestMore() override { }
    };

    QCoro::Task<Result<ListPage<Announcement>>> fetchPage(int page);

    AnnouncementApi m_api;
    PagedOnRequest m_announcements;
};
