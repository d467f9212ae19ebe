#pragma once

#include <QObject>
#include <QUrl>
#include <qqmlintegration.h>


// Where the program's assets are: an asset path such as
// "lib/assets/beijing/x.jpg" lives in the resources at ":/lib/assets/beijing/x.jpg".
class AssetUrls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QUrl url(const QString &assetPath);
    Q_INVOKABLE static bool exists(const QString &assetPath);
    // Whether the shipped clips of `set` ("letters", "syllables") are a
    // person's recordings: the build step that synthesises clips marks them,
    // and real recordings shipped in their place carry no mark.
    Q_INVOKABLE static bool recordedByPerson(const QString &set);

    // The background picture to show, or an empty address for none: only
    // when in use with a path; an "asset" as it is, a "file" only while the
    // file exists, any other kind never.
    Q_INVOKABLE static QUrl backgroundImage(bool useCustomBackground, const QString &type, const QString &path);
    // The same for the settings of the registered theme service.
    static QUrl currentBackgroundImage();
};
