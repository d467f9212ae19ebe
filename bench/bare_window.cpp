// The yardstick for start-up: an empty Qt Quick window of the program's size,
// shown the way the program shows its root (a QML engine loading one file).
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1100; height: 760; visible: true; title: \"bare\" }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
