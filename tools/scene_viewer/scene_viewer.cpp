// Shows one scene of tests/design/scenes in a window and saves what it shows:
//   queyan_scene_viewer <scene.qml> <out.png> [--dark] [--wait ms]
// The store, theme and text-scale services are registered as start-up would,
// over the store of the HOME/XDG folders it runs with, and the services the
// study settings tiles act on (the test reminder reaches the desktop).
#include "base/services/haptic_feedback_service.h"
#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "domain/settings/study_settings_controller.h"
#include "design/theme_service.h"
#include "framework/registry.h"
#include "modules/settings/study_settings_links.h"
#include "platform/app_fonts.h"
#include "shell/app_badge_service.h"
#include "shell/study_reminder_service.h"
#include "shell/user_retention_service.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

// Loads a QML scene whose root is a window, lets the event loop run for a set delay, then grabs
// the window's pixels into an image and quits. The services go into the shared Registry before the
// engine creates the scene, and are cleared only once the window is gone. Exit status is 2 for
// wrong arguments, 1 when the store, scene or image fails, and 0 otherwise.
int main(int argc, char **argv)
{
    QGuiApplication::setApplicationName(QStringLiteral("queyan"));
    QGuiApplication app(argc, argv);
    // The Controls style has to be chosen before any QML that imports Qt Quick Controls is loaded;
    // later calls have no effect.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    AppFonts::load();

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("the scene's QML file"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("the PNG to write"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("the dark theme"));
    const QCommandLineOption wait(QStringLiteral("wait"), QStringLiteral("ms before the shot"), QStringLiteral("ms"),
                                  QStringLiteral("800"));
    parser.addOptions({dark, wait});
    // An unknown option or a missing option value ends the process here with Qt's own message.
    parser.process(app);
    if (parser.positionalArguments().size() != 2) {
        std::fprintf(stderr, "usage: queyan_scene_viewer <scene.qml> <out.png> [--dark] [--wait ms]\n");
        return 2;
    }
    const QString scene = parser.positionalArguments().at(0);
    const QString out = parser.positionalArguments().at(1);

    auto *store = new SpService;
    if (!store->init()) {
        std::fprintf(stderr, "cannot open the store\n");
        return 1;
    }
    Registry &registry = Registry::instance();
    registry.put<SpService>(store);
    registry.put<ThemeService>(new ThemeService);
    registry.put<FontSizeService>(new FontSizeService);
    registry.put<HapticFeedbackService>(new HapticFeedbackService);
    StudySettingsLinks::install();
    registry.put<StudySettingsController>(new StudySettingsController);
    registry.put<AppBadgeService>(new AppBadgeService);
    registry.put<StudyReminderService>(new StudyReminderService);
    registry.put<UserRetentionService>(new UserRetentionService);
    // Toggles only on a mismatch: with --dark and a theme already dark, true != true is false and
    // nothing changes; without --dark that same theme is switched to light.
    if (parser.isSet(dark) != ThemeService::to()->isDarkMode())
        ThemeService::to()->toggleTheme();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(scene));
    // Null covers both a scene that fails to load and one whose root is not a window.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->show();
    window->requestActivate();
    int status = 0;
    // Text that is not a number converts to 0, so the shot comes as soon as the event loop runs.
    QTimer::singleShot(parser.value(wait).toInt(), &app, [&] {
        if (!window->grabWindow().save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            status = 1;
        }
        app.quit();
    });
    app.exec();
    // Destroys the scene while the services its bindings may use, and the engine, still exist.
    window.reset();
    registry.clear();
    return status;
}
