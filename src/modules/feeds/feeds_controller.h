#pragma once

#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "domain/announcements/announcement_api.h"
#include "domain/announcements/announcement_data.h"
#include "framework/list_model.h"

#include <QList>

#include <QCoroTask>

#include <optional>

class HttpUtils;

// The feeds tab's controller, kept for the life of the process: the latest
// announcements (loaded once per run), the greeting card's texts and the
// logo taps that open the easter egg.
class FeedsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // The latest announcements; its `loading` is on while they load.
    Q_PROPERTY(ListModelBase *announcements READ announcementModel CONSTANT)

public:
    static inline const StoredValue<bool> storedGreetingCard{"greetingCardEnabled", true};

    // `http` defaults to the shared client.
    explicit FeedsController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    const QList<AnnouncementData> &announcements() const { return m_announcements.items(); }
    ListModelBase *announcementModel() { return &m_announcements; }
    bool isLoadingAnnouncements() const { return m_announcements.loading(); }
    bool hasLoadedAnnouncements() const { return m_hasLoadedAnnouncements; }
    int logoTapCount() const { return m_logoTapCount; }

    // The three latest announcements; does nothing while a load runs or
    // after one succeeded. Never fails towards the caller.
    QCoro::Task<> loadAnnouncements();
    // Counts a tap of the app bar's logo; true when this tap opened the easter egg.
    Q_INVOKABLE bool handleLogoTap();
    Q_INVOKABLE void showDancingBear();

    // The greeting card's texts for the current local time.
    Q_INVOKABLE QString greeting() const;
    Q_INVOKABLE QString motivationalMessage() const;
    // False only when the store holds false.
    Q_INVOKABLE bool isGreetingCardEnabled() const;
    // The page's build line, under the page's tag.
    Q_INVOKABLE void notePageBuilt() const;

    static constexpr int logoTapsForEasterEgg = 5;
    static constexpr qint64 logoTapGapMs = 2000;
    static constexpr int announcementCount = 3;

protected:
    void onReady() override;

private:
    QCoro::Task<Result<ListPage<AnnouncementData>>> fetchAnnouncements(int page);

    AnnouncementApi m_api;
    GadgetListModel<AnnouncementData> m_announcements;
    bool m_hasLoadedAnnouncements = false;
    int m_logoTapCount = 0;
    std::optional<qint64> m_lastLogoTapMs;
};
