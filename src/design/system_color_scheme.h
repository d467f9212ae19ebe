#pragma once

#include <QDBusVariant>
#include <QObject>

// The desktop's light/dark preference, as the theme service sees it.
class SystemColorScheme : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isDark() const = 0;
    // Starts following the desktop; the answer may arrive later as changed().
    virtual void start() {}

Q_SIGNALS:
    void changed();
};

// Reads "color-scheme" from the desktop portal's settings and follows its
// changes. Until the portal answers, and when it has no preference or is not
// there at all, the application palette's lightness decides.
class PortalColorScheme : public SystemColorScheme
{
    Q_OBJECT

public:
    using SystemColorScheme::SystemColorScheme;

    bool isDark() const override;
    void start() override;

    // The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
    // Nested variants are unwrapped; anything else is "no preference".
    static int schemeFromReply(const QVariant &value);

public Q_SLOTS:
    // The portal's SettingChanged signal (QtDBus reaches only public slots).
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void apply(int scheme);
    static bool paletteIsDark();

    int m_scheme = 0;
    bool m_started = false;
};
