/*
 * Registers the bundled script fonts, sets the application's font to the installed interface
 * faces, and answers questions about installed fonts. Both loadFirstFrame() and load() go through
 * registered(), whose table of results makes them repeatable in either order. The font database
 * and the application font need a running QGuiApplication, so call these after it is constructed.
 */
#include "app_fonts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QResource>

#include <optional>

#include <fontconfig/fontconfig.h>

Q_LOGGING_CATEGORY(lcAppFonts, "queyan.AppFonts")

namespace {
struct BundledFont
{
    // Builds the resource path and is the key in registered()'s table; `family` is the name that
    // `name` is substituted with.
    const char *name;
    const char *family;
};
constexpr BundledFont bundled[] = {{"MarckScript", AppFonts::marckScript}, {"GreatVibes", AppFonts::greatVibes}};
// Chosen by position: reordering `bundled` changes which font is ready for the first frame.
constexpr const BundledFont &firstFrame = bundled[1];

// The family the font's file gave, or none when it could not be registered.
// Each file is registered at most once.
std::optional<QString> registered(const BundledFont &font)
{
    // Failures are stored too, as an empty optional, so a font that could not be registered is
    // logged once and not tried again. Nothing locks the table, so calls must not overlap across
    // threads.
    static QHash<QString, std::optional<QString>> done;
    const QString name = QLatin1String(font.name);
    if (const auto found = done.constFind(name); found != done.cend())
        return *found;
    const QString file = AppFonts::fontFile(name);
    const int id = AppFonts::addFontFile(file);
    // A negative id and a file that yields no family both end as an empty list, and so take the
    // same failure path.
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

// Keeps the order of `wanted`, which callers rely on as their order of preference.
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

int AppFonts::addFontFile(const QString &path)
{
    const QResource resource(path);
    // For a compressed resource data() would give the packed bytes, not a font, so only an
    // uncompressed one is passed in place. Compressed resources and ordinary disk paths fall
    // through to Qt's own loading by path.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
        && resource.data() && resource.size() > 0) {
        // The program's resources stay mapped for its whole run.
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    }
    return QFontDatabase::addApplicationFont(path);
}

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
    // The static initialiser runs the block on the first call only. With no interface face
    // installed the application font stays as it was, and that outcome is kept as well: later
    // calls do not look again.
    static const bool faces = [] {
        const QStringList ui = uiFamilies();
        if (ui.isEmpty())
            return false;
        // Starting from the current application font keeps its size and weight; only the families
        // are replaced.
        QFont font = QGuiApplication::font();
        font.setFamilies(ui);
        QGuiApplication::setFont(font);
        // The controls' style names its first face alone; the others follow it.
        QFont::insertSubstitutions(ui.constFirst(), ui.mid(1));
        return true;
    }();
    Q_UNUSED(faces)
}

QStringList AppFonts::uiFamilies()
{
    // The order matters because a character is drawn by the first family that has it; faces that
    // are not installed drop out without disturbing the rest.
    return installed({QStringLiteral("Roboto"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Noto Sans CJK SC")});
}

QString AppFonts::serifCjkFamily()
{
    const QStringList known = installed({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                                         QStringLiteral("AR PL UMing CN")});
    if (!known.isEmpty())
        return known.constFirst();
    // With none of the known families present, the first simplified Chinese family whose name
    // contains one of these parts is taken, so "FangSong" would match through "Song".
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        if (family.contains(u"Serif", Qt::CaseInsensitive) || family.contains(u"Song", Qt::CaseInsensitive)
            || family.contains(u"Ming", Qt::CaseInsensitive))
            return family;
    }
    return {};
}

QStringList AppFonts::faceFiles(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    // Only the file property is requested, so the patterns listed below carry a path and nothing
    // else.
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    QStringList files;
    for (int i = 0; set && i < set->nfont; ++i) {
        // The string belongs to the pattern in `set`; it is copied into a QString before the set
        // is destroyed.
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char *>(file)));
        // Size and modification time are part of the entry, so replacing a font file under the
        // same path changes the result.
        files.append(info.filePath() + u' ' + QString::number(info.size()) + u' '
                     + QString::number(info.lastModified().toSecsSinceEpoch()));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Sorting makes the result independent of the order in which fontconfig lists the files.
    files.sort();
    files.removeDuplicates();
    return files;
}

QStringList AppFonts::load()
{
    loadFirstFrame(); // once only; a program that skipped it gets its faces here
    QStringList families;
    // The first frame's font is answered from the table here, so the families follow the order of
    // `bundled`, not the order of registration.
    for (const BundledFont &font : bundled) {
        if (const std::optional<QString> family = registered(font))
            families.append(*family);
    }
    return families;
}
