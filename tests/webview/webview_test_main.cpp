#include "fake_clock.h"
#include "framework/navigation.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>


// The shared test main, with the web engine set up before the application object.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TestSupport::isolateStandardPaths();
    QGuiApplication::setApplicationName(QStringLiteral("queyan"));
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Transitions take no time under test, and no wait of the program takes
    // real time: every timer runs on this clock (a test installs its own to
    // step time itself).
    Navigation::instance().setAnimated(false);
    FakeClock clock(QDateTime::currentMSecsSinceEpoch());
    clock.passEveryWait();
    const int failures = TestSupport::runRegisteredTests(argc, argv);
    TestSupport::drainEventLoop();
    TestSupport::removeSandbox();
    return failures;
}
