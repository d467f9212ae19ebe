#pragma once

#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QUrl>
#include <qqmlintegration.h>

class QTextDocument;

// Fills the document of a read-only TextEdit with one body block: HTML with
// the announcement style sheet, or Markdown with its formats. Pictures of
// HTML come only from web addresses, through the picture cache, within the
// body's caps (AnnouncementBody::maxPictures, maxPictureBytes); every other
// resource the HTML names (files, style sheets, other schemes) is answered
// with nothing before the edit could load it, so server text never reads a
// local file.
class AnnouncementTextDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    QY_PROPERTY(QString, text, setText)
    QY_PROPERTY(bool, html, setHtml, false)
    QY_PROPERTY(bool, dark, setDark, false)
    QY_PROPERTY(QColor, accent, setAccent)

public:
    explicit AnnouncementTextDocument(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);

    // The style sheet of HTML bodies, in logical pixels.
    static QString htmlStyleSheet(bool dark, const QColor &accent);
    // Every resource an HTML text asks for: its pictures and linked style sheets.
    static QList<QUrl> resourcesOf(const QString &html);
    // Sets the Markdown formats (headings, quotes, code, emphasis, links) on a parsed document.
    static void styleMarkdown(QTextDocument *document, bool dark, const QColor &accent);

Q_SIGNALS:
    void documentChanged();

private:
    void render();
    QCoro::Task<> fetchPicture(QUrl url, NewestWins::Ticket generation);

    QPointer<QQuickTextDocument> m_document;
    NewestWins m_generation;
    qint64 m_pictureBytes = 0; // of the pictures shown since the last render
};
