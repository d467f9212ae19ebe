#include "app_fonts.h"


#include <QLoggingCategory>
#include <QFont>
#include <QFontDatabase>

Q_LOGGING_CATEGORY(lcAppFonts, "queyan.AppFonts")

QStringList AppFonts::fontFiles()
{
    return {QStringLiteral(":/lib/assets/fonts/MarckScript-Regular.ttf"),
            QStringLiteral(":/lib/assets/fonts/GreatVibes-Regular.ttf")};
}

QStringList AppFonts::load()
{
    static const QStringList families = [] {
        QStringList out;
        for (const QString &file : fontFiles()) {
            const int id = QFontDatabase::addApplicationFont(file);
            const QStringList found = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            if (found.isEmpty()) {
                qCCritical(lcAppFonts).noquote() << (u"字体加载失败: " + file);
                continue;
            }
            out.append(found.constFirst());
        }
        // Pages may name the fonts by their file names too.
        QFont::insertSubstitution(QStringLiteral("MarckScript"), QLatin1String(marckScript));
        QFont::insertSubstitution(QStringLiteral("GreatVibes"), QLatin1String(greatVibes));
        return out;
    }();
    return families;
}
