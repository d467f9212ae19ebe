#pragma once

#include "modules/handwriting/paper_pattern.h"
#include "widgets/painted_picture.h"

#include <QPointer>
#include <QTextLayout>
#include <memory>

class HandwritingController;

// The converter's sheet: the paper colour, its pattern over the whole box,
// and the controller's text in its style inside the padding, scrolled by
// `scrollY`. The shared picture is this painting at another ratio, so it
// shows exactly what the box shows. The text is laid out again only when it,
// its style or the width changes; scrolling only paints.
class HandwritingPaper : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HandwritingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // The margin around the text inside the padding (the page's tablet size is larger).
    Q_PROPERTY(qreal textMargin READ textMargin WRITE setTextMargin NOTIFY textMarginChanged)
    Q_PROPERTY(qreal scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)
    // The text's height with its margins, for the scroll area over the paper.
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)

public:
    explicit HandwritingPaper(QQuickItem *parent = nullptr);
    ~HandwritingPaper() override;

    HandwritingController *controller() const { return m_controller; }
    void setController(HandwritingController *controller);
    qreal textMargin() const { return m_textMargin; }
    void setTextMargin(qreal margin);
    qreal scrollY() const { return m_scrollY; }
    void setScrollY(qreal y);
    qreal contentHeight();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();
    void textMarginChanged();
    void scrollYChanged();
    void contentHeightChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayOut();
    void ensureLayout();
    qreal lineStep() const;

    QPointer<HandwritingController> m_controller;
    qreal m_textMargin = 4;
    qreal m_scrollY = 0;
    std::unique_ptr<QTextLayout> m_layout;
    bool m_layoutStale = true;
    qreal m_contentHeight = 0;
};
