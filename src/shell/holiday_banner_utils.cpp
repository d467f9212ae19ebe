/*
 * Puts the greeting of the day over the pages as a QML item, when the holiday service has one due.
 * The item is created in two phases so that its properties and parents are in place before it
 * completes. A helper object parented to the item then handles its end: the timer or the item's
 * dismissed signal leads to a single removal, which marks the greeting shown. Meanwhile the item's
 * bottom edge goes to the notice center, and 0 follows when it leaves.
 */
#include "holiday_banner_utils.h"

#include "framework/clock.h"
#include "framework/notice_center.h"
#include "logging/log_utils.h"
#include "shell/holiday_egg_service.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>


namespace {
const QString holidayBannerUtilsTag = QStringLiteral("HolidayBannerUtils");
const QUrl bannerUrl(QStringLiteral("qrc:/qt/qml/Queyan/Shell/HolidayBanner.qml"));

// The banner's entry in the overlay (a child of the banner): whichever of the
// dismiss action and the timer comes first removes the banner and marks the
// greeting shown; the other then finds nothing to do.
class BannerEntry : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~BannerEntry() override
    {
        // Covers a banner destroyed without remove(), for example together with its overlay:
        // toasts would otherwise keep clear of a banner that is gone. The greeting is not marked
        // shown on this path.
        if (!m_removed)
            NoticeCenter::instance().setBannerBottom(0);
    }
    QPointer<ClockTimer> timer;

    // Toasts keep below the banner while it shows.
    void publishBottom(const QQuickItem *banner)
    {
        // A removed banner lives on until its deferred deletion, and a late change of y or height
        // must not overwrite the 0 that remove() published.
        if (!m_removed)
            NoticeCenter::instance().setBannerBottom(banner->y() + banner->height());
    }

public Q_SLOTS:
    void remove()
    {
        auto *banner = qobject_cast<QQuickItem *>(parent());
        if (m_removed || !banner)
            return;
        m_removed = true;
        NoticeCenter::instance().setBannerBottom(0);
        if (timer)
            timer->stop();
        banner->setVisible(false);
        // Deferred because remove() can run inside the banner's own dismissed signal, and because
        // this entry is the banner's child and dies with it.
        banner->deleteLater();
        if (HolidayEggService *egg = HolidayEggService::to())
            egg->markEggAsShown();
    }

private:
    bool m_removed = false;
};
} // namespace

void HolidayBannerUtils::showHolidayBanner(QQuickItem *overlay)
{
    HolidayEggService *egg = HolidayEggService::to();
    if (!overlay || !egg || !egg->shouldShowEgg() || !egg->currentHoliday())
        return;
    // The window's content item is made by the window, not by QML: the engine is the window's.
    QQmlEngine *engine = qmlEngine(overlay);
    if (!engine && overlay->window())
        engine = qmlEngine(overlay->window());
    if (!engine) {
        LogUtils::printLog(holidayBannerUtilsTag, QStringLiteral("显示节日横幅失败: 没有界面引擎"));
        return;
    }
    const HolidayInfo &holiday = *egg->currentHoliday();
    QQmlComponent component(engine, bannerUrl);
    QObject *created = component.beginCreate(engine->rootContext());
    auto *banner = qobject_cast<QQuickItem *>(created);
    if (!banner) {
        // An object of the wrong type still has its creation finished before it is deleted. If
        // nothing was created, the delete acts on null and does nothing.
        if (created)
            component.completeCreate();
        delete created;
        LogUtils::printLog(holidayBannerUtilsTag, u"显示节日横幅失败: " + component.errorString());
        return;
    }
    component.setInitialProperties(banner, {{QStringLiteral("name"), holiday.name},
                                            {QStringLiteral("greeting"), holiday.greeting},
                                            {QStringLiteral("emoji"), holiday.emoji},
                                            {QStringLiteral("baseColor"), holiday.color}});
    // The overlay as parent and remove() decide the banner's lifetime, so the QML garbage
    // collector must not collect it.
    QQmlEngine::setObjectOwnership(banner, QQmlEngine::CppOwnership);
    banner->setParent(overlay);
    // setParent only ties the lifetime to the overlay; without a parent item the banner would not
    // be drawn.
    banner->setParentItem(overlay);
    banner->setZ(overlayZ);
    component.completeCreate();

    auto *entry = new BannerEntry(banner);
    entry->timer = Timers::after(holiday.durationMs, entry, [entry] { entry->remove(); });
    // The signal is declared in QML and has no C++ member to point to, hence the string form,
    // which needs remove() to be a slot.
    QObject::connect(banner, SIGNAL(dismissed()), entry, SLOT(remove()));
    const auto publish = [entry, banner] { entry->publishBottom(banner); };
    QObject::connect(banner, &QQuickItem::yChanged, entry, publish);
    QObject::connect(banner, &QQuickItem::heightChanged, entry, publish);
    // The signals above report later changes only, so the starting position is published by hand.
    publish();
}

#include "holiday_banner_utils.moc"
