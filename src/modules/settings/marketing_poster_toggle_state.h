#pragma once

#include <QObject>
#include <qqmlintegration.h>

#include <optional>

// The settings page's poster switch: it reads the stored choice through the
// poster service once, as it is made, and shows a change only after the
// service stored it. Without the service it shows on and does nothing.
class MarketingPosterToggleState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool serviceAvailable READ serviceAvailable NOTIFY shownChanged)

public:
    explicit MarketingPosterToggleState(QObject *parent = nullptr);

    bool shown() const { return m_posterEnabled.value_or(true); }
    bool serviceAvailable() const;

    // Stores `enabled` through the service, then shows it and toasts.
    Q_INVOKABLE void setEnabled(bool enabled);
    // The row's tap: the opposite of what shows.
    Q_INVOKABLE void toggle() { setEnabled(!shown()); }

Q_SIGNALS:
    void shownChanged();

private:
    std::optional<bool> m_posterEnabled;
};
