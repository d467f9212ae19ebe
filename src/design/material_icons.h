#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>


// Material Icons by name, from the icon font bundled in the resources. The
// names are the font's own ("arrow_back", "refresh", …).
class MaterialIcons : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;

    // Loads the bundled font on first use; "" when it cannot be loaded.
    static QString fontFamily();
    // The glyph text of an icon, or "" (logged once) for an unknown name.
    Q_INVOKABLE static QString glyph(const QString &name);
    static char32_t codepoint(const QString &name);
};
