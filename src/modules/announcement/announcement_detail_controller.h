#pragma once

#include "base/base_controller.h"
#include "domain/announcements/announcement_api.h"
#include "framework/list_model.h"
#include "modules/announcement/announcement_body.h"

#include <QDateTime>

class HttpUtils;
class RouteInstance;

// One announcement, loaded once for the route's id: its title card, its body
// in blocks and the links it opens. Until it has loaded (or when it cannot)
// it shows the placeholders; once shown it counts as read.
class AnnouncementDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, title, setTitle, placeholderTitle)
    // The creation time as the title card shows it; "" when there is none.
    QY_READONLY_PROPERTY(QString, timeText, setTimeText)
    QY_READONLY_PROPERTY(bool, bodyIsHtml, setBodyIsHtml, false)
    Q_PROPERTY(ListModelBase *bodyBlocks READ bodyBlockModel CONSTANT)

public:
    // `http` defaults to the shared client.
    explicit AnnouncementDetailController(QString id, HttpUtils *http = nullptr, QObject *parent = nullptr);
    // The route parameter "id", else "modelId".
    static QString idOf(const RouteInstance &route);

    static inline const QString placeholderTitle = QStringLiteral("公告");
    static inline const QString placeholderBody = QStringLiteral("*暂无内容*");

    const QString &id() const { return m_id; }
    const QList<AnnouncementBodyBlock> &blocks() const { return m_blocks.items(); }
    ListModelBase *bodyBlockModel() { return &m_blocks; }

    // Minutes or hours ago within a day (a later time counts as now), else
    // the date as "2025-3-5"; a text that is no date-time stays as it is.
    static QString formatTime(const QString &createdAt, const QDateTime &now);

    // Fetches the announcement and marks it read; runs once, from onInit.
    QCoro::Task<> load();

    Q_INVOKABLE void openLink(const QString &address);
    Q_INVOKABLE void openImage(const QString &address);
    Q_INVOKABLE void openCustomerService();

protected:
    void onInit() override;

private:
    void showBody(const QString &content);

    QString m_id;
    AnnouncementApi m_api;
    GadgetListModel<AnnouncementBodyBlock> m_blocks;
};
