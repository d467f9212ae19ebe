// Marks the terms as agreed to in the store of the HOME/XDG folders it runs
// with, through the program's own store, so a later start goes to "/home".
#include "base/sp_service.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("queyan"));
    QCoreApplication app(argc, argv);
    SpService store;
    if (const Status opened = store.init(); !opened) {
        std::fprintf(stderr, "cannot open the store: %s\n", qPrintable(opened.error()));
        return 1;
    }
    if (!store.setBool(QStringLiteral("hasAgreedToTerms"), true)) {
        std::fprintf(stderr, "cannot write the store\n");
        return 1;
    }
    return 0;
}
