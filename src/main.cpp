#include "app/application.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QueyanPlugin)

int main(int argc, char **argv)
{
    return Application::run(argc, argv);
}
