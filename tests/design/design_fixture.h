#pragma once

#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

// The desktop's preference, set by the test.
class FakeColorScheme : public SystemColorScheme
{
public:
    explicit FakeColorScheme(bool dark = false) : m_dark(dark) {}
    bool isDark() const override { return m_dark; }
    void setDark(bool dark)
    {
        m_dark = dark;
        Q_EMIT changed();
    }

private:
    bool m_dark;
};

// A store over a temporary file and the two services in the registry, as
// start-up registers them; restart() drops them and registers new ones over
// the same file.
class DesignFixture
{
public:
    explicit DesignFixture(const QString &name)
        : m_path(TestSupport::sandboxRoot() + u"/design-" + name + u".sqlite")
    {
        TestSupport::resetRegistry();
        QFile::remove(m_path);
    }
    ~DesignFixture() { TestSupport::resetRegistry(); }

    SpService *openStore()
    {
        auto *sp = new SpService(m_path);
        if (!sp->init()) {
            delete sp;
            return nullptr;
        }
        return Registry::instance().put<SpService>(sp);
    }

    // The store, then the theme (following `scheme`) and the font-size service.
    bool start(bool systemDark = false)
    {
        if (!openStore())
            return false;
        m_scheme = new FakeColorScheme(systemDark);
        Registry::instance().put<ThemeService>(new ThemeService(m_scheme));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        return true;
    }

    bool restart(bool systemDark = false)
    {
        TestSupport::resetRegistry();
        return start(systemDark);
    }

    ThemeService *theme() const { return ThemeService::to(); }
    FontSizeService *fonts() const { return FontSizeService::to(); }
    SpService *store() const { return SpService::to(); }
    FakeColorScheme *system() const { return m_scheme; }

private:
    QString m_path;
    FakeColorScheme *m_scheme = nullptr;
};
