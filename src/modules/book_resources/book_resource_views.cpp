/*
 * Works out how a book looks: category name, icon and colours, file icon and badge, and the upload
 * date. The library list and the detail page have a table and file icons each, so the same book
 * can look different in the two. libraryCard and detailCard find the row for the category, fall
 * back when there is none, and derive the dark colour from the chosen one. A category added to one
 * table does not appear in the other.
 */
#include "book_resource_views.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {
// The views point at string literals, which live as long as the program; a row must not be given a
// temporary string.
struct BookCategoryRow
{
    QStringView code;
    QStringView name;
    QStringView icon;
    QColor color; // invalid: the theme's primary colour
};

const QColor bookFallbackLibrary(0x3B82F6);
const QColor bookFallbackDetail(0x74B9FF);

const BookCategoryRow bookLibraryRows[] = {
    {u"grammar", u"语法", u"school", QColor(0x10B981)},
    {u"vocabulary", u"词汇", u"menu_book", QColor(0x3B82F6)},
    {u"literature", u"文学", u"auto_stories", QColor(0xEF4444)},
    {u"textbook", u"教材", u"book", QColor(0x0EA5E9)},
    {u"exercise", u"练习", u"edit_note", QColor(0xF59E0B)},
    {u"dictionary", u"词典", u"translate", QColor(0x06B6D4)},
    {u"reading", u"阅读", u"chrome_reader_mode", QColor(0xF97316)},
    {u"listening", u"听力", u"library_books", QColor(0x8B5CF6)},
    {u"speaking", u"口语", u"library_books", QColor(0xEC4899)},
    {u"writing", u"写作", u"library_books", QColor(0x14B8A6)},
    {u"other", u"其它", u"library_books", QColor(0x64748B)},
};

// "other" has a name here but the fallback's icon and colour.
const BookCategoryRow bookDetailRows[] = {
    {u"grammar", u"语法", u"school", QColor()},
    {u"vocabulary", u"词汇", u"menu_book", QColor(0x00B894)},
    {u"literature", u"文学", u"auto_stories", QColor(0xFD79A8)},
    {u"textbook", u"教材", u"book", QColor(0x0984E3)},
    {u"exercise", u"练习", u"edit_note", QColor(0xE17055)},
    {u"dictionary", u"词典", u"book", QColor()},
    {u"reading", u"阅读", u"auto_stories", QColor(0xFD79A8)},
    {u"other", u"其它", u"library_books", bookFallbackDetail},
};

// Accepts the server's key in any letter case or the display name, since a record's category may
// hold either. Returns null when no row fits, and callers then choose the fallback.
template<size_t N>
const BookCategoryRow *matchingRow(const BookCategoryRow (&rows)[N], const QString &category)
{
    const QString key = category.toLower();
    const auto found
        = std::find_if(std::begin(rows), std::end(rows), [&](const BookCategoryRow &row) { return row.code == key || row.name == key; });
    return found == std::end(rows) ? nullptr : found;
}

// Compares keys alone. A display name finds no row but is returned as it came, which is already
// the right text; an unknown category is likewise shown unchanged, in its own letter case.
template<size_t N>
QString rowName(const BookCategoryRow (&rows)[N], const QString &category)
{
    const QString key = category.toLower();
    for (const BookCategoryRow &row : rows) {
        if (row.code == key)
            return row.name.toString();
    }
    return category;
}

// Expects the type in lower case, as both card functions pass it.
QString libraryFileIcon(const QString &type)
{
    if (type == u"pdf")
        return QStringLiteral("picture_as_pdf");
    if (type == u"doc" || type == u"docx")
        return QStringLiteral("description");
    if (type == u"epub" || type == u"mobi")
        return QStringLiteral("menu_book");
    if (type == u"mp3" || type == u"wav")
        return QStringLiteral("audiotrack");
    if (type == u"mp4" || type == u"avi")
        return QStringLiteral("video_collection");
    if (type == u"zip" || type == u"rar")
        return QStringLiteral("folder_zip");
    return QStringLiteral("book");
}

// Knows fewer types than the library's version: "mobi", audio, video and archives get the general
// file icon here, and "epub" has another icon.
QString detailFileIcon(const QString &type)
{
    if (type == u"pdf")
        return QStringLiteral("picture_as_pdf");
    if (type == u"doc" || type == u"docx")
        return QStringLiteral("description");
    if (type == u"epub")
        return QStringLiteral("chrome_reader_mode");
    return QStringLiteral("insert_drive_file");
}
} // namespace

namespace BookResourceLooks {

QString categoryName(const QString &category)
{
    return rowName(bookLibraryRows, category);
}

// The reverse of categoryName, over the library table. A name without a row comes back as it is,
// so "全部" stays "全部" and the caller must handle it.
QString categoryKey(const QString &name)
{
    for (const BookCategoryRow &row : bookLibraryRows) {
        if (row.name == name)
            return row.code.toString();
    }
    return name;
}

QString chipIcon(const QString &name)
{
    // Keyed by display name and separate from the tables: "词典" is "book" here but "translate" on a
    // library card. Names not listed, such as "听力", get "library_books".
    static const QHash<QString, QString> icons{
        {u"全部"_qs, u"apps"_qs},          {u"语法"_qs, u"school"_qs}, {u"词汇"_qs, u"menu_book"_qs},
        {u"文学"_qs, u"auto_stories"_qs}, {u"教材"_qs, u"book"_qs},   {u"练习"_qs, u"edit_note"_qs},
        {u"其它"_qs, u"more_horiz"_qs},   {u"词典"_qs, u"book"_qs},   {u"阅读"_qs, u"auto_stories"_qs},
    };
    return icons.value(name, u"library_books"_qs);
}

QColor darkened(const QColor &color)
{
    const QColor hsl = color.toHsl();
    // Takes 0.15 off the lightness and keeps hue, saturation and alpha. 0x3B82F6 has a lightness
    // of about 0.60 and ends near 0.45; a colour already below 0.15 stops at 0 instead of going
    // negative.
    const double lightness = std::clamp(hsl.lightnessF() - 0.15, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
}

BookResourceLook libraryCard(const BookResourceResponse &resource)
{
    BookResourceLook look;
    const BookCategoryRow *row = matchingRow(bookLibraryRows, resource.category);
    look.categoryName = categoryName(resource.category);
    look.categoryIcon = row ? row->icon.toString() : QStringLiteral("library_books");
    look.color = row ? row->color : bookFallbackLibrary;
    look.darkColor = darkened(look.color);
    look.fileIcon = libraryFileIcon(resource.fileType.toLower());
    look.fileBadge = resource.fileType.toUpper();
    return look;
}

BookResourceLook detailCard(const BookResourceResponse &resource, const QColor &primary)
{
    BookResourceLook look;
    const BookCategoryRow *row = matchingRow(bookDetailRows, resource.category);
    look.categoryName = rowName(bookDetailRows, resource.category);
    look.categoryIcon = row ? row->icon.toString() : QStringLiteral("library_books");
    // Three cases: "speaking" has no row here and takes the fallback, "grammar" has a row without
    // a colour and takes the caller's primary, and "vocabulary" has its own. The row must be
    // tested first, as it may be null.
    look.color = !row ? bookFallbackDetail : row->color.isValid() ? row->color : primary;
    // Comes after the colour is settled, so a theme's primary gets a matching dark shade too.
    look.darkColor = darkened(look.color);
    look.fileIcon = detailFileIcon(resource.fileType.toLower());
    look.fileBadge = resource.fileType.toUpper();
    return look;
}

QString uploadDate(const QString &createdAt)
{
    QDateTime moment = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(createdAt, Qt::ISODate);
    // A text that neither format can read is shown as it was received rather than as an empty
    // date.
    if (!moment.isValid())
        return createdAt;
    // A time without an offset is read as local and keeps the day as written. One with "Z" or an
    // offset gives its UTC day: 01:30 at +08:00 on the 2nd is 17:30 UTC on the 1st, so the 1st is
    // shown.
    const QDate date = moment.timeSpec() == Qt::LocalTime ? moment.date() : moment.toUTC().date();
    // Month and day are padded to two digits, so May is "05".
    return QString::number(date.year()) + u'-' + QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0')) + u'-'
           + QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
}

} // namespace BookResourceLooks
