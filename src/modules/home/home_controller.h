#pragma once

#include "base/base_controller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class UserManager;

// The home shell: which of the five tabs is shown, the double-press exit,
// and the start-up steps that need a visible page (update check, marketing
// poster, holiday greeting, the deep link already handled, the badge when
// the application goes to the background).
class HomeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndexValue, 0)
    QY_READONLY_PROPERTY(bool, showBottomBar, setShowBottomBar, false)
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    // Invalid while no press has shown the exit hint.
    Q_PROPERTY(QDateTime lastBackPressTime READ lastBackPressTime NOTIFY lastBackPressTimeChanged)

public:
    struct Options
    {
        // Ends the application; empty: close the window and quit.
        std::function<void()> quit;
        // Whose sign-in the badge follows; null: the program's session.
        UserManager *users = nullptr;
    };

    explicit HomeController(QObject *parent = nullptr);
    explicit HomeController(Options options, QObject *parent = nullptr);

    QStringList tabs() const { return m_tabs; }
    QDateTime lastBackPressTime() const;

    // In range: selects the tab (again, too) with a medium haptic tap.
    Q_INVOKABLE void changeTabIndex(int index);
    // In range: selects the tab without haptic.
    Q_INVOKABLE void setCurrentTabIndex(int index);
    // The first press shows the exit hint; a second within 2 s ends the application.
    Q_INVOKABLE void handleBackPress();
    Q_INVOKABLE void didChangeAppLifecycleState(const QString &state);

    enum class BadgeUpdate { Cleared, ProfileRefreshed, Skipped };
    static constexpr int meTabIndex = 4;
    Q_ENUM(BadgeUpdate)
    // What going to the background does for the icon badge.
    QCoro::Task<BadgeUpdate> updateBadgeInBackground();

    static constexpr qint64 exitWindowMs = 2000;

Q_SIGNALS:
    void lastBackPressTimeChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    bool inRange(int index) const { return index >= 0 && index < m_tabs.size(); }
    void observeLifecycle();
    void handlePendingDeepLink();
    void startHolidayGreeting();
    void showHolidayGreeting();
    QCoro::Task<> checkMarketingPoster();

    const QStringList m_tabs{QStringLiteral("/home/feeds"), QStringLiteral("/home/reading"),
                             QStringLiteral("/home/vocabulary"), QStringLiteral("/home/dictionary"),
                             QStringLiteral("/home/mine")};
    Options m_options;
    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    std::optional<qint64> m_lastBackPressMs;
};
