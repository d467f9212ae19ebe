#include "feeds_controller.h"

#include "framework/clock.h"
#include "base/sp_service.h"
#include "modules/feeds/dancing_bear_easter_egg.h"
#include "modules/feeds/feeds_texts.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString tag = QStringLiteral("FeedsController");
} // namespace

FeedsController::FeedsController(HttpUtils *http, QObject *parent) : BaseController(parent), m_api(http) {}

QVariantList FeedsController::announcementsForQml() const
{
    QVariantList list;
    for (const AnnouncementData &item : m_announcements)
        list.append(QVariant::fromValue(item));
    return list;
}

void FeedsController::onReady()
{
    BaseController::onReady();
    LogUtils::printLog(tag, QStringLiteral("onReady执行了一次"));
    loadAnnouncements();
}

QCoro::Task<> FeedsController::loadAnnouncements()
{
    if (m_isLoadingAnnouncements || m_hasLoadedAnnouncements)
        co_return;
    setIsLoadingAnnouncements(true);

    QPointer self = this;
    const auto response =
        co_await m_api.page({.current = 1, .size = announcementCount, .status = QStringLiteral("published")});
    if (!self)
        co_return;

    if (!response) {
        LogUtils::printErrorStack(u"加载公告异常: " + response.error(), LogUtils::currentStack(), tag);
    } else if (response->ok() && response->body) {
        const QDateTime now = Clock::current().now();
        QList<AnnouncementData> loaded;
        for (const AnnouncementDto &record : response->body->records)
            loaded.append(AnnouncementData::fromDto(record, now));
        m_announcements = std::move(loaded);
        m_hasLoadedAnnouncements = true;
        Q_EMIT announcementsChanged();
        LogUtils::printLog(tag, u"公告加载成功，共" + QString::number(m_announcements.size()) + u"条");
    } else {
        LogUtils::printLog(tag, u"加载公告失败: " + response->statusText);
    }
    setIsLoadingAnnouncements(false);
}

bool FeedsController::handleLogoTap()
{
    const qint64 now = Clock::current().nowMs();
    if (m_lastLogoTapMs && now - *m_lastLogoTapMs > logoTapGapMs)
        m_logoTapCount = 0;
    m_lastLogoTapMs = now;
    ++m_logoTapCount;
    LogUtils::printLog(tag, u"Logo点击次数: " + QString::number(m_logoTapCount) + u"/"
                                + QString::number(logoTapsForEasterEgg));
    if (m_logoTapCount < logoTapsForEasterEgg)
        return false;
    m_logoTapCount = 0;
    LogUtils::printLog(tag, QStringLiteral("🎉 触发跳舞狗熊彩蛋！"));
    DancingBearEasterEgg::show();
    return true;
}

void FeedsController::showDancingBear()
{
    LogUtils::printLog(tag, QStringLiteral("🎉 点击欢迎卡片，显示跳舞狗熊！"));
    DancingBearEasterEgg::show();
}

QString FeedsController::greeting() const
{
    return FeedsTexts::greetingForHour(Clock::current().now().time().hour());
}

QString FeedsController::motivationalMessage() const
{
    return FeedsTexts::motivationalMessageFor(Clock::current().now().date());
}

bool FeedsController::isGreetingCardEnabled() const
{
    const SpService *store = SpService::to();
    return store ? store->getBool(QStringLiteral("greetingCardEnabled"), true) : true;
}

void FeedsController::notePageBuilt() const
{
    LogUtils::printLog(QStringLiteral("FeedsPage"), QStringLiteral("build执行了一次 "));
}
