#include "app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcAppFonts, "queyan.AppFonts")

namespace {
struct BundledFont
{
    const char *name;
    const char *family;
};
constexpr BundledFont bundled[] = {{"MarckScript", AppFonts::marckScript}, {"GreatVibes", AppFonts::greatVibes}};
constexpr const BundledFont &firstFrame = bundled[1];

// The family the font's file gave, or none when it could not be registered.
// Each file is registered at most once.
std::optional<QString> registered(const BundledFont &font)
{
    static QHash<QString, std::optional<QString>> done;
    const QString name = QLatin1String(font.name);
    if (const auto found = done.constFind(name); found != done.cend())
        return *found;
    const QString file = AppFonts::fontFile(name);
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    std::optional<QString> family;
    if (families.isEmpty()) {
        qCCritical(lcAppFonts).noquote() << (u"字体加载失败: " + file);
    } else {
        family = families.constFirst();
        // Pages may name the font by its file name too.
        QFont::insertSubstitution(name, QLatin1String(font.family));
    }
    done.insert(name, family);
    return family;
}
} // namespace

QStringList AppFonts::fontNames()
{
    QStringList names;
    for (const BundledFont &font : bundled)
        names.append(QLatin1String(font.name));
    return names;
}

QString AppFonts::fontFile(const QString &name)
{
    return u":/lib/assets/fonts/" + name + u"-Regular.ttf";
}

QStringList AppFonts::fontFiles()
{
    QStringList files;
    for (const QString &name : fontNames())
        files.append(fontFile(name));
    return files;
}

void AppFonts::loadFirstFrame()
{
    registered(firstFrame);
}

QStringList AppFonts::load()
{
    QStringList families;
    for (const BundledFont &font : bundled) {
        if (const std::optional<QString> family = registered(font))
            families.append(*family);
    }
    return families;
}
