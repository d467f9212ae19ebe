#pragma once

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
} // namespace WebEngineSetup
