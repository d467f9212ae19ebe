#pragma once

#include <QtGlobal>

#include <functional>

// What the web engine needs of the process. The program does not link the
// engine: the QML import of the first web page loads it, so nothing of it is
// in the process before a web page opens.
namespace WebEngineSetup {
// Before the application object: the sandbox switch for root, and with GL
// the context shared with the window's, which a web view draws through.
void beforeApplication();
// Before the first web page is built: the engine reads the shared context
// even when it draws without GL (the software scene graph), so one that is
// never made current stands in for it there.
void beforeFirstWebView();
// QT_QUICK_BACKEND (or the older QMLSCENE_DEVICE) names the software scene graph.
bool usesSoftwareSceneGraph();

// The engine cannot leave the process once loaded, but its library's pages
// can: once no web view has been in use for `idleReleaseMs`, they go back to
// the system and are read again from the file when the next web page opens.
// Each web page holds one of these while it stands.
inline constexpr qint64 idleReleaseMs = 10'000;
class ViewInUse
{
public:
    ViewInUse();
    ~ViewInUse();
    ViewInUse(const ViewInUse &) = delete;
    ViewInUse &operator=(const ViewInUse &) = delete;
};
// What the release does (tests watch it); none given: the engine library's
// read-only mappings are paged out.
void setIdleRelease(std::function<void()> release);
} // namespace WebEngineSetup
