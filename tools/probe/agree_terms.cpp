// Writes settings into the store of the HOME/XDG folders it runs with, through
// the program's own store, so a later start finds them. Without arguments it
// marks the terms as agreed to, so a later start goes to "/home"; otherwise
// each argument is key=value, a value of true/false stored as a boolean, a
// number as a double and anything else as text:
//   bench_agree_terms hasAgreedToTerms=true followSystemTheme=false isDarkMode=true app_font_size_scale=1.25
#include "base/sp_service.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
bool store(SpService &store, const QString &key, const QString &value)
{
    if (value == u"true" || value == u"false")
        return store.setBool(key, value == u"true");
    bool number = false;
    const double asNumber = value.toDouble(&number);
    return number ? store.setDouble(key, asNumber) : store.setString(key, value);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("queyan"));
    QCoreApplication app(argc, argv);
    SpService preferences;
    if (const Status opened = preferences.init(); !opened) {
        std::fprintf(stderr, "cannot open the store: %s\n", qPrintable(opened.error()));
        return 1;
    }
    QStringList settings = app.arguments().mid(1);
    if (settings.isEmpty())
        settings = {QStringLiteral("hasAgreedToTerms=true")};
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals <= 0 || !store(preferences, setting.left(equals), setting.mid(equals + 1))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(setting));
            return 1;
        }
    }
    return 0;
}
