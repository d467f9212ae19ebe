#pragma once

#include "framework/property.h"
#include "shell/marketing_poster_model.h"

#include <QObject>
#include <QSizeF>
#include <qqmlintegration.h>

#include <QCoroTask>

#include <optional>

// Opening the marketing poster popup over the home.
class MarketingPosterDialogUtils
{
public:
    static inline const QString dialogUrl = QStringLiteral("qrc:/qt/qml/Queyan/Shell/MarketingPosterDialog.qml");
    // What the popup closes with when the poster was clicked.
    static inline const QString clickResult = QStringLiteral("click");
    static constexpr int retryDelayMs = 500;
    static constexpr int clickDelayMs = 100;

    // Shows nothing while another dialog is open. Without a window it tries
    // once more 500 ms later (then without the open-dialog test) and
    // completes at once. Never fails.
    static QCoro::Task<> showPosterDialog(MarketingPosterModel poster);
    // Completes when the popup has closed; a click is handed to
    // MarketingPosterService 100 ms after the popup went.
    static QCoro::Task<> showDialogInternal(MarketingPosterModel poster);
};

// What the popup makes for itself: the shape of its image once the first
// frame (or the failure) is known, and its box in the window: the largest box
// of the image's ratio within 400 × 500 on a tablet-class window (600 to
// under 1200 wide), else within 90 % × 60 % of the window.
class MarketingPosterPopupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_PROPERTY(QSizeF, windowSize, setWindowSize)
    // Width over height; 0 until known.
    QY_READONLY_PROPERTY(qreal, ratio, setRatio, 0)
    QY_READONLY_PROPERTY(bool, imageReady, setImageReady, false)
    QY_READONLY_PROPERTY(bool, imageFailed, setImageFailed, false)
    Q_PROPERTY(QSizeF box READ box NOTIFY boxChanged)

public:
    explicit MarketingPosterPopupState(QObject *parent = nullptr);

    QSizeF box() const { return boxFor(m_windowSize, m_ratio > 0 ? std::optional(m_ratio) : std::nullopt); }
    static QSizeF boxFor(QSizeF window, std::optional<qreal> ratio);
    static constexpr qreal failedRatio = 16.0 / 9.0;

    // The poster's picture address: an empty one is logged, and nothing
    // then makes the popup visible.
    Q_INVOKABLE void begin(const QString &imageUrl);
    Q_INVOKABLE void imageLoaded(qreal width, qreal height);
    Q_INVOKABLE void imageFailedWith(const QString &error);
    // The picture was ready but could not be drawn.
    Q_INVOKABLE void imageShowFailed(const QString &error);

Q_SIGNALS:
    void boxChanged();
};
