#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "modules/handwriting/handwriting_picture.h"
#include "modules/handwriting/paper_pattern.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <qcoroqmltask.h>

class HandwritingPaper;

// The handwriting converter: the typed text with its counts, the cursive
// style and the paper, and sharing the paper as a picture. Nothing is
// stored; each visit starts from the defaults.
class HandwritingController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(int characterCount READ characterCount NOTIFY inputTextChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY inputTextChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY inputTextChanged)
    QY_READONLY_PROPERTY(QString, selectedFont, setSelectedFont, defaultFont)
    QY_READONLY_PROPERTY(qreal, fontSize, setFontSizeValue, defaultFontSize)
    QY_READONLY_PROPERTY(QColor, fontColor, setFontColor, defaultFontColor())
    QY_READONLY_PROPERTY(QColor, backgroundColor, setBackgroundColor, QColor(Qt::white))
    // Multiples of the font size, px between letters, px around the text:
    // no control changes these.
    QY_READONLY_PROPERTY(qreal, lineHeight, setLineHeight, 1.5)
    QY_READONLY_PROPERTY(qreal, letterSpacing, setLetterSpacing, 1.0)
    QY_READONLY_PROPERTY(qreal, paperPadding, setPaperPadding, 20.0)
    QY_READONLY_PROPERTY(int, paperStyle, setPaperStyle, PaperStyle::Plain)
    Q_PROPERTY(QStringList availableFonts READ availableFonts CONSTANT)
    Q_PROPERTY(QList<QColor> fontColors READ fontColors CONSTANT)
    Q_PROPERTY(QList<QColor> backgroundColors READ backgroundColors CONSTANT)

public:
    explicit HandwritingController(PictureShareTarget target = PictureShareTarget::program(),
                                   QObject *parent = nullptr);

    static inline const QString defaultFont = QStringLiteral("MarckScript");
    static constexpr qreal defaultFontSize = 24;
    static QColor defaultFontColor() { return QColor(0x2C, 0x3E, 0x50); }
    static constexpr qreal minFontSize = 12;
    static constexpr qreal maxFontSize = 48;

    QString inputText() const { return m_inputText; }
    // What the field holds after each edit.
    void setInputText(const QString &text);
    int characterCount() const;
    int lineCount() const;
    int wordCount() const;

    static QStringList availableFonts();
    static QList<QColor> fontColors();
    static QList<QColor> backgroundColors();

    Q_INVOKABLE void clearText() { setInputText({}); }
    Q_INVOKABLE void setDefaultText();
    Q_INVOKABLE void changeFontFamily(const QString &family) { setSelectedFont(family); }
    // Clamped to 12..48.
    Q_INVOKABLE void changeFontSize(qreal size);
    Q_INVOKABLE void changeFontColor(const QColor &color) { setFontColor(color); }
    Q_INVOKABLE void changeBackgroundColor(const QColor &color) { setBackgroundColor(color); }
    Q_INVOKABLE void changePaperStyle(int style);
    // The eight settings; the text stays.
    Q_INVOKABLE void resetSettings();
    // The reset dialog's "确定": the reset, and 100 ms later its toast, also
    // when the page has gone by then.
    Q_INVOKABLE void confirmReset();
    // Reading the clipboard is not offered yet: says so.
    Q_INVOKABLE void paste();

    // The paper the share paints; the page's paper says so itself.
    void setPreview(HandwritingPaper *paper) { m_preview = paper; }

    // Reports every outcome itself (toasts, log lines).
    Q_INVOKABLE QCoro::QmlTask share() { return shareAsImage(); }
    QCoro::Task<> shareAsImage();

    static constexpr int shareDelayMs = 100;

Q_SIGNALS:
    void inputTextChanged();

protected:
    void onInit() override;

private:
    QString m_inputText;
    QPointer<HandwritingPaper> m_preview;
    PictureShareTarget m_target;
};
