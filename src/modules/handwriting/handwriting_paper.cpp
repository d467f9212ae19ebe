/*
 * Lays out the controller's text and paints it on the patterned sheet. Changes to the text, its
 * metrics or the width go through relayOut(), which marks the layout stale, rebuilds it and asks
 * for a repaint; colour, pattern and scroll changes only repaint. ensureLayout() also works out
 * the content height, and paint() draws the visible lines from the stored layout.
 */
#include "handwriting_paper.h"

#include "modules/handwriting/handwriting_controller.h"

#include <QPainter>
#include <QTextLine>

#include <cmath>

HandwritingPaper::HandwritingPaper(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

HandwritingPaper::~HandwritingPaper() = default;

void HandwritingPaper::setController(HandwritingController *controller)
{
    if (m_controller == controller)
        return;
    // Without this the old controller's signals would go on laying out and repainting this paper.
    if (m_controller)
        m_controller->disconnect(this);
    m_controller = controller;
    if (controller) {
        controller->setPreview(this);
        using C = HandwritingController;
        // What changes the text's lines, and what only its look.
        for (auto signal : {&C::inputTextChanged, &C::selectedFontChanged, &C::fontSizeChanged,
                            &C::letterSpacingChanged, &C::lineHeightChanged, &C::paperPaddingChanged})
            connect(controller, signal, this, &HandwritingPaper::relayOut);
        for (auto signal : {&C::fontColorChanged, &C::backgroundColorChanged, &C::paperStyleChanged})
            connect(controller, signal, this, [this] { update(); });
    }
    // Also runs for a null controller, which drops the old text and brings the content height to
    // zero.
    relayOut();
    Q_EMIT controllerChanged();
}

void HandwritingPaper::setTextMargin(qreal margin)
{
    if (qFuzzyCompare(m_textMargin, margin))
        return;
    m_textMargin = margin;
    Q_EMIT textMarginChanged();
    relayOut();
}

void HandwritingPaper::setScrollY(qreal y)
{
    if (qFuzzyCompare(m_scrollY, y))
        return;
    m_scrollY = y;
    Q_EMIT scrollYChanged();
    update();
}

void HandwritingPaper::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedPicture::geometryChange(newGeometry, oldGeometry);
    // The wrap width depends on the width alone, so a change of height needs no new layout.
    if (newGeometry.width() != oldGeometry.width())
        relayOut();
}

void HandwritingPaper::relayOut()
{
    m_layoutStale = true;
    ensureLayout();
    update();
}

qreal HandwritingPaper::lineStep() const
{
    // At size 24 and line height 1.5 each line takes 36 px. Layout and painting must share this
    // step, because paint() works back from it to a line number.
    return m_controller ? m_controller->fontSize() * m_controller->lineHeight() : 0;
}

qreal HandwritingPaper::contentHeight()
{
    ensureLayout();
    return m_contentHeight;
}

void HandwritingPaper::ensureLayout()
{
    if (!m_layoutStale)
        return;
    // Cleared before the work, so a handler of contentHeightChanged that reads contentHeight()
    // gets the new value and does not start another layout.
    m_layoutStale = false;
    m_layout.reset();
    qreal height = 0;
    if (m_controller && !m_controller->inputText().isEmpty()) {
        QFont font(m_controller->selectedFont());
        // QFont accepts only pixel sizes above zero.
        font.setPixelSize(std::max(1, int(std::lround(m_controller->fontSize()))));
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_controller->letterSpacing());
        QString text = m_controller->inputText();
        // QTextLayout does not break a line at a newline character, but does at a line separator.
        text.replace(u'\n', QChar::LineSeparator);
        m_layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        // Padding and margin are taken off both sides. Before the item has a width the result
        // would be negative, so it is held at 1.
        const qreal wrap = std::max<qreal>(1, width() - 2 * (m_controller->paperPadding() + m_textMargin));
        const qreal step = lineStep();
        m_layout->beginLayout();
        int count = 0;
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine(), ++count) {
            line.setLineWidth(wrap);
            // Each line sits in the middle of its share of the line height.
            line.setPosition(QPointF(0, count * step + (step - line.height()) / 2));
        }
        m_layout->endLayout();
        // Three lines at step 36 with margin 4 make 116. The paper's padding is not included.
        height = count * step + 2 * m_textMargin;
    }
    // qFuzzyCompare() is unreliable near zero, and an empty text has height zero, so both sides
    // are shifted by one.
    if (!qFuzzyCompare(height + 1, m_contentHeight + 1)) {
        m_contentHeight = height;
        Q_EMIT contentHeightChanged();
    }
}

void HandwritingPaper::paint(QPainter *painter)
{
    if (!m_controller)
        return;
    const QSizeF box = size();
    painter->fillRect(QRectF(QPointF(0, 0), box), m_controller->backgroundColor());
    PaperPattern::paint(painter, PaperStyle::Style(m_controller->paperStyle()), box);
    ensureLayout();
    if (!m_layout)
        return;
    const qreal padding = m_controller->paperPadding();
    const QRectF area(padding, padding, box.width() - 2 * padding, box.height() - 2 * padding);
    if (area.isEmpty())
        return;
    painter->save();
    // Scrolled lines would otherwise run over the padding; the surrounding save and restore keep
    // the clip from leaking out.
    painter->setClipRect(area);
    const QPointF origin(padding + m_textMargin, padding + m_textMargin - m_scrollY);
    painter->setPen(m_controller->fontColor());
    // Only the lines the area shows: a long text costs its visible part.
    const qreal step = lineStep();
    const int first = step > 0 ? std::max(0, int((m_scrollY - m_textMargin) / step) - 1) : 0;
    for (int i = first; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // Lines are placed from top to bottom, so the first one starting below the area ends the
        // work.
        if (origin.y() + line.y() > area.bottom())
            break;
        line.draw(painter, origin);
    }
    painter->restore();
}
