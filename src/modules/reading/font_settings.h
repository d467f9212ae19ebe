#pragma once

#include <QColor>
#include <QString>
#include <qqmlintegration.h>

// How the reader shows an article. Never stored: every reader starts with
// these defaults. "默认字体" applies no family.
struct FontSettings
{
    Q_GADGET
    QML_VALUE_TYPE(fontSettings)
    Q_PROPERTY(double fontSize MEMBER fontSize CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(QColor fontColor MEMBER fontColor CONSTANT)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)

public:
    static inline const QString defaultFamily = QStringLiteral("默认字体");

    double fontSize = 14;
    QString fontFamily = defaultFamily;
    QColor fontColor = QColor(0, 0, 0);
    QColor backgroundColor = QColor(255, 255, 255);

    bool operator==(const FontSettings &) const = default;
};
