#include "app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppFonts, "queyan.AppFonts")

namespace {
QStringList installed(const QStringList &wanted)
{
    QStringList found;
    for (const QString &family : wanted) {
        if (QFontDatabase::hasFamily(family))
            found.append(family);
    }
    return found;
}
} // namespace

QStringList AppFonts::fontFiles()
{
    return {QStringLiteral(":/lib/assets/fonts/MarckScript-Regular.ttf"),
            QStringLiteral(":/lib/assets/fonts/GreatVibes-Regular.ttf")};
}

QStringList AppFonts::uiFamilies()
{
    return installed({QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Noto Sans CJK SC")});
}

QString AppFonts::serifCjkFamily()
{
    const QStringList known = installed({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                                         QStringLiteral("AR PL UMing CN")});
    if (!known.isEmpty())
        return known.constFirst();
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        if (family.contains(u"Serif", Qt::CaseInsensitive) || family.contains(u"Song", Qt::CaseInsensitive)
            || family.contains(u"Ming", Qt::CaseInsensitive))
            return family;
    }
    return {};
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

        const QStringList ui = uiFamilies();
        if (!ui.isEmpty()) {
            QFont font = QGuiApplication::font();
            font.setFamilies(ui);
            QGuiApplication::setFont(font);
            // The controls' style names its first face alone; the others follow it.
            QFont::insertSubstitutions(ui.constFirst(), ui.mid(1));
        }
        return out;
    }();
    return families;
}
