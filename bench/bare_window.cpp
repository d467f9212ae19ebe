// The yardstick for start-up: a bare Qt Quick window of the program's size,
// one ApplicationWindow with a Label, shown the way the program shows its
// root (a QML engine loading one file).
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { width: 1100; height: 760; visible: true; title: \"bare\"\n"
                    "    Label { anchors.centerIn: parent; text: \"bare window\" }\n}\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
