#pragma once

#include "framework/property.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <qqmlintegration.h>

class ClockTimer;

// The suggestions of an e-mail field: complete addresses from what was typed
// and a list of mail domains, and whether the floating list shows. The
// field tells it every text and focus change.
class EmailAutocomplete : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_PROPERTY(QStringList, domains, setDomains, builtInDomains())
    QY_READONLY_PROPERTY(QStringList, suggestions, setSuggestions)
    QY_READONLY_PROPERTY(bool, listShown, setListShown, false)

public:
    explicit EmailAutocomplete(QObject *parent = nullptr) : QObject(parent) {}

    // Chinese providers, a university and our own domain, international
    // providers, one provider's five domains, academic domains; lower case.
    Q_INVOKABLE static QStringList builtInDomains();
    // The addresses offered for `text` (trimmed; nothing when empty).
    static QStringList suggestionsFor(const QString &text, const QStringList &domains);

    Q_INVOKABLE void textChanged(const QString &text, bool hasFocus);
    // Losing the focus closes the list after `closeDelayMs`, unless the focus
    // came back or the field left the screen meanwhile.
    Q_INVOKABLE void focusChanged(bool hasFocus);
    Q_INVOKABLE void setOnScreen(bool onScreen) { m_onScreen = onScreen; }
    // After a suggestion was chosen.
    Q_INVOKABLE void close();

    static constexpr int closeDelayMs = 200;

private:
    void refresh();

    bool m_hasFocus = false;
    bool m_onScreen = true;
    QPointer<ClockTimer> m_closeTimer;
};
