/*
 * Renders one announcement text into the QTextDocument behind a QML text edit, as Markdown or as
 * styled HTML. A changed property or a new document leads to render(), which starts a new
 * generation. For HTML it finds the resources the text names, plants empty answers for them and
 * starts the picture downloads. Each fetchPicture() comes back later, checks that its generation
 * is still current and puts the real picture in place of the empty one. The downloads of one
 * generation share m_pictureBytes, which keeps their total within the cap.
 */
#include "announcement_text_document.h"

#include "logging/log_utils.h"
#include "modules/announcement/announcement_body.h"
#include "widgets/network_image_cache.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {
const QString textDocumentTag = QStringLiteral("AnnouncementTextDocument");

// A scratch document that lists what the HTML asks for instead of loading it.
class ResourceRecorder : public QTextDocument
{
public:
    QList<QUrl> requested;

protected:
    // The parser asks here for a linked style sheet; the invalid QVariant answers that there is
    // none, and the address is only noted.
    QVariant loadResource(int, const QUrl &name) override
    {
        requested.append(name);
        return {};
    }
};

// QUrl keeps schemes in lower case, so "HTTPS" in the text passes as well; a relative address has
// an empty scheme and does not.
bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

QString announcementTextColor(bool dark)
{
    return dark ? QStringLiteral("#ECECF1") : QStringLiteral("#1F1F29");
}

} // namespace

AnnouncementTextDocument::AnnouncementTextDocument(QObject *parent) : QObject(parent)
{
    // The signals must all keep documentChanged()'s signature, or the braced list has no common
    // type to deduce.
    for (auto changed : {&AnnouncementTextDocument::documentChanged, &AnnouncementTextDocument::textChanged,
             &AnnouncementTextDocument::htmlChanged, &AnnouncementTextDocument::darkChanged,
             &AnnouncementTextDocument::accentChanged})
        connect(this, changed, this, &AnnouncementTextDocument::render);
}

void AnnouncementTextDocument::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    m_document = document;
    // This already renders once, through the connection made in the constructor; the timer below
    // renders a second time.
    Q_EMIT documentChanged();
    // An edit being built sets its own (empty) text when it completes, after
    // this: fill it again once the page stands.
    QTimer::singleShot(0, this, &AnnouncementTextDocument::render);
}

QString AnnouncementTextDocument::htmlStyleSheet(bool dark, const QColor &accent)
{
    // The markers below stand for: %1 body text, %2 links, %3 code text, %4 the box behind code
    // and table headings, %5 the box behind quotes. A single arg() call fills them all, so a
    // filled-in value is not itself searched for markers.
    const QString text = announcementTextColor(dark);
    const QString light = dark ? QStringLiteral("#2A2A36") : QStringLiteral("#F5F5FA");
    const QString faintPurple = dark ? QStringLiteral("#2D2640") : QStringLiteral("#F3F0FF");
    const QString pink = dark ? QStringLiteral("#FF8FB8") : QStringLiteral("#C2185B");
    // Qt's rich text reads a subset of CSS: what it ignores (shadows, rules
    // of blockquote borders) is left out rather than written for nothing.
    return QStringLiteral("body { font-size: 16px; font-family: 'Roboto'; color: %1; margin: 0; padding: 0; }"
                          "h1 { font-size: 24px; font-weight: 800; margin-top: 16px; margin-bottom: 12px; }"
                          "h2 { font-size: 20px; font-weight: 700; margin-top: 14px; margin-bottom: 10px; }"
                          "h3 { font-size: 18px; font-weight: 600; margin-top: 12px; margin-bottom: 8px; }"
                          "p { font-size: 16px; line-height: 180%; margin-bottom: 16px; }"
                          "a { color: %2; text-decoration: none; font-weight: 500; }"
                          "strong, b { font-weight: 700; } em, i { font-style: italic; }"
                          "ul, ol { margin-left: 16px; margin-top: 8px; margin-bottom: 8px; }"
                          "li { margin-bottom: 8px; }"
                          "code { font-size: 14px; font-family: monospace; color: %3; background-color: %4; }"
                          "pre { background-color: %4; padding: 16px; }"
                          "blockquote { font-style: italic; background-color: %5; margin-left: 4px; padding: 8px; }"
                          "table { border-collapse: collapse; } "
                          "th, td { border: 1px solid #8A8A99; padding: 12px; }"
                          "th { font-weight: 600; background-color: %4; }"
                          "img { margin-top: 16px; margin-bottom: 16px; }")
        .arg(text, accent.name(), pink, light, faintPurple);
}

QList<QUrl> AnnouncementTextDocument::resourcesOf(const QString &html)
{
    ResourceRecorder recorder;
    recorder.setHtml(html); // linked style sheets are asked for while parsing
    QList<QUrl> found = recorder.requested;
    // A picture's address is kept in its character format, so pictures are gathered from the
    // formats after the parse and not only from the recorded requests.
    for (const QTextFormat &format : recorder.allFormats()) {
        if (format.isImageFormat())
            found.append(QUrl(format.toImageFormat().name()));
        if (format.hasProperty(QTextFormat::BackgroundImageUrl))
            found.append(QUrl(format.stringProperty(QTextFormat::BackgroundImageUrl)));
    }
    // The first of equal addresses stays, in the order found: a, b, a becomes a, b. A picture used
    // twice is thus fetched once and counts once against render()'s cap.
    QList<QUrl> unique;
    for (const QUrl &url : found)
        if (!url.isEmpty() && !unique.contains(url))
            unique.append(url);
    return unique;
}

void AnnouncementTextDocument::styleMarkdown(QTextDocument *document, bool dark, const QColor &accent)
{
    const QColor text(announcementTextColor(dark));
    const QColor grey = dark ? QColor(0xB4, 0xB4, 0xC0) : QColor(0x6B, 0x6B, 0x78);
    const QColor pink = dark ? QColor(0xFF, 0x8F, 0xB8) : QColor(0xC2, 0x18, 0x5B);
    const QColor codeBox = dark ? QColor(0x1A, 0x1A, 0x22) : QColor(0xF5, 0xF5, 0xFA);
    const QColor quoteBox = dark ? QColor(0x2D, 0x26, 0x40) : QColor(0xF3, 0xF0, 0xFF);
    // Indexed by heading level minus one, for Markdown's levels 1 to 6: level 2 reads index 1,
    // which gives 20 pixels and weight 700.
    static const int headingSizes[] = {24, 20, 18, 16, 16, 16};
    static const int headingWeights[] = {800, 700, 600, 600, 600, 600};

    QTextCursor cursor(document);
    // One edit block gathers the many format changes, so the document reports them together at the
    // end and not one by one.
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        const int heading = blockFormat.headingLevel();
        const bool quote = blockFormat.hasProperty(QTextFormat::BlockQuoteLevel);
        // Separates code blocks from inline code: both get the monospace font, but only inline
        // code turns pink below.
        const bool codeBlock = blockFormat.hasProperty(QTextFormat::BlockCodeFence) || blockFormat.nonBreakableLines();
        // Percentages of the normal line height. The heading test comes first, so a heading inside
        // a quote gets 150, not 160.
        blockFormat.setLineHeight(heading > 0 ? 150 : quote ? 160 : 180, QTextBlockFormat::ProportionalHeight);
        // A code block inside a quote takes the quote's box.
        if (quote || codeBlock)
            blockFormat.setBackground(quote ? quoteBox : codeBox);
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(blockFormat);

        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Starts from the fragment's own format because setCharFormat() below replaces the
            // whole format: bold text or a link's address would be lost with a blank one.
            QTextCharFormat format = fragment.charFormat();
            format.setForeground(text);
            if (heading > 0) {
                format.setProperty(QTextFormat::FontPixelSize, headingSizes[heading - 1]);
                format.setFontWeight(headingWeights[heading - 1]);
            } else if (quote) {
                format.setProperty(QTextFormat::FontPixelSize, 15);
                format.setFontItalic(true);
            } else {
                format.setProperty(QTextFormat::FontPixelSize, format.fontFixedPitch() ? 14 : 16);
            }
            // From here on a later rule overrides an earlier one, so an italic link ends in the
            // accent colour, not in grey. Quotes are exempt because the branch above has just made
            // them italic.
            if (format.fontItalic() && !quote)
                format.setForeground(grey);
            if (format.fontFixedPitch()) {
                format.setFontFamilies({QStringLiteral("monospace")});
                if (!codeBlock)
                    format.setForeground(pink);
            }
            if (format.isAnchor()) {
                format.setForeground(accent);
                format.setFontUnderline(false);
                format.setFontWeight(500);
            }
            QTextCursor fragmentCursor(document);
            fragmentCursor.setPosition(fragment.position());
            fragmentCursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            fragmentCursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

void AnnouncementTextDocument::render()
{
    // Comes before the early returns, so pictures still on their way for the old text are dropped
    // on arrival even when nothing new is rendered.
    m_generation.drop();
    QTextDocument *target = m_document ? m_document->textDocument() : nullptr;
    if (!target)
        return;
    if (!m_html) {
        target->setMarkdown(m_text, QTextDocument::MarkdownDialectGitHub);
        styleMarkdown(target, m_dark, m_accent);
        return;
    }
    // A default style sheet affects only HTML set after it, so this must come before setHtml().
    target->setDefaultStyleSheet(htmlStyleSheet(m_dark, m_accent));
    const QList<QUrl> resources = resourcesOf(m_text);
    // Answered before the edit's own loader is asked: nothing is read from disk.
    const auto seed = [target, &resources] {
        // The list does not say whether an address is a picture or a style sheet, so each gets an
        // empty answer of both kinds. The key is the address resolved against the base URL, the
        // form in which the document looks resources up.
        for (const QUrl &url : resources) {
            target->addResource(QTextDocument::ImageResource, target->baseUrl().resolved(url), QImage());
            target->addResource(QTextDocument::StyleSheetResource, target->baseUrl().resolved(url), QString());
        }
    };
    // Seeded before setHtml() for what the parse asks for, and again after it so the empty answers
    // stand when the layout asks, whatever the parse did to them.
    seed();
    target->setHtml(m_text);
    seed();
    m_pictureBytes = 0;
    int pictures = 0;
    for (const QUrl &url : resources) {
        if (!isWebAddress(url))
            continue;
        // Tested after other addresses are skipped and before the count grows: exactly maxPictures
        // web addresses are fetched, and the log line appears only if there is one more.
        if (pictures == AnnouncementBody::maxPictures) {
            LogUtils::printLog(textDocumentTag,
                u"公告图片过多，只加载前 " + QString::number(AnnouncementBody::maxPictures) + u" 张", {}, LogLevel::Info,
                true);
            break;
        }
        ++pictures;
        // Not awaited, so the downloads run side by side, each carrying the generation it was
        // started for.
        fetchPicture(url, m_generation.current());
    }
}

// The address is taken by value so that the coroutine's frame owns it; a reference into render()'s
// local list would dangle after the first wait.
QCoro::Task<> AnnouncementTextDocument::fetchPicture(QUrl url, quint64 generation)
{
    QPointer self = this;
    const Result<QString> file = co_await NetworkImageCache::instance().fetch(url.toString());
    // `self` must be tested first, since the tests after it read members.
    if (!self || !m_generation.isCurrent(generation) || !file || !m_document)
        co_return;
    QTextDocument *target = m_document->textDocument();
    // A missing file has size 0, passes the cap and is dropped by the isNull() test below.
    const qint64 bytes = QFileInfo(*file).size();
    // The cap counts file bytes, not decoded pixels, and skips single pictures without ending the
    // rest. With a cap of 10 and 6 in use, a file of 5 is left out, while a later one of 3 still
    // fits and makes 9.
    if (m_pictureBytes + bytes > AnnouncementBody::maxPictureBytes) {
        LogUtils::printLog(textDocumentTag, u"公告图片总大小超出上限，略去: " + url.toDisplayString(QUrl::RemoveQuery),
                           {}, LogLevel::Info, true);
        co_return;
    }
    const QImage picture(*file);
    if (!target || picture.isNull())
        co_return;
    // Counted only once the picture has decoded, so a broken file uses up no room.
    m_pictureBytes += bytes;
    target->addResource(QTextDocument::ImageResource, target->baseUrl().resolved(url), picture);
    // A new resource alone does not lay the text out again; marking everything dirty makes the
    // layout ask for the picture anew and use its real size.
    target->markContentsDirty(0, target->characterCount());
}
