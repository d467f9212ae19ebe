#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlintegration.h>

// The kinds of ExImage. Their place decides the framing: the first three are
// avatars (a circle), the next two plain pictures (their box, square corners),
// the rest full pictures (shown whole, zoomable).
namespace ExImageType {
Q_NAMESPACE
QML_ELEMENT

enum Value { SmallAvatar, Avatar, BigAvatar, Picture, BigPicture, FullPicture };
Q_ENUM_NS(Value)

enum Framing { Circle, Box, Whole };
Q_ENUM_NS(Framing)
} // namespace ExImageType

// What ExImage needs of C++.
class ExImageUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The default side of a kind before the text scale; −1: as large as the parent allows.
    Q_INVOKABLE static qreal defaultSide(int type);
    Q_INVOKABLE static int framing(int type);
    Q_INVOKABLE static QUrl fileUrl(const QString &path);
    // The one line each ExImage writes when it is built; NaN sizes print as null.
    Q_INVOKABLE static void logBuild(int type, const QString &filePath, const QString &url, qreal width,
                                     qreal height);
    static QString typeName(int type);
};
