#pragma once

#include "modules/splash/splash_services.h"

// The best-effort loading that follows the splash once it has navigated away:
// the re-engagement check, the activity record and, for a signed-in user, the
// profile and, half a second later, the first articles and the unread
// announcements. It is tied to no controller and never delays the pages.
namespace SplashPreloader {

// Queues the preloading on the next turn of the event loop.
void start(SplashServices services);

QCoro::Task<> run(SplashServices services);
QCoro::Task<> preloadOtherData();

constexpr std::chrono::milliseconds otherDataDelay{500};

} // namespace SplashPreloader
