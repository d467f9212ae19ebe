#include "fake_clock.h"
#include "framework/navigation.h"
#include "platform/app_fonts.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QQuickStyle>


int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestSupport::isolateStandardPaths();
    // Nothing a test opens may reach the internet: the servers default to a closed local port.
    for (const char *variable : {"QUEYAN_API_BASE_URL", "QUEYAN_UPDATE_BASE_URL", "QUEYAN_AGREEMENT_BASE_URL",
                                 "QUEYAN_VOICE_PACK_BASE_URL", "QUEYAN_STRESS_BASE_URL"}) {
        if (qgetenv(variable).isEmpty())
            qputenv(variable, "http://127.0.0.1:9");
    }
    if (qgetenv("QUEYAN_REACHABILITY_HOST").isEmpty())
        qputenv("QUEYAN_REACHABILITY_HOST", "localhost");
    QGuiApplication::setApplicationName(QStringLiteral("queyan"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    AppFonts::load();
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
