#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlintegration.h>

// The display section's actions over the theme service, each with its toast,
// and the background tile's rules: which option is marked, when the preview
// and "清除" show, and the user's own picture, copied into the documents
// directory before it is used.
class AppearanceChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The scheme's Chinese name; a key not in the table shows as itself.
    Q_INVOKABLE static QString schemeDisplayName(const QString &key);
    // Selects the scheme and toasts, also when it was selected already.
    Q_INVOKABLE static void chooseScheme(const QString &key);
    Q_INVOKABLE static void setFollowSystem(bool follow);

    // The marks and visibilities, from the three values the theme service keeps.
    Q_INVOKABLE static bool isDefaultMarked(const QString &type, const QString &path, bool use);
    Q_INVOKABLE static bool isAssetMarked(const QString &type, const QString &path, const QString &assetPath);
    Q_INVOKABLE static bool showsPreview(bool use, const QString &path, const QString &type);
    Q_INVOKABLE static bool offersClear(bool use, const QString &path);

    // Each applies, then confirms with its own toast.
    Q_INVOKABLE static void chooseDefault();
    Q_INVOKABLE static void chooseAsset(const QString &assetPath, const QString &label);
    Q_INVOKABLE static void clear();

    // The open-file panel's filter: every picture type the program can read.
    Q_INVOKABLE static QStringList imageNameFilters();
    // The picked file (an empty address: the user cancelled, nothing happens)
    // is copied byte for byte to "backgrounds/custom_background_<ms>.jpg"
    // under the documents directory and used. A failure shows
    // "选择图片失败: " with its reason; what was done before it stays.
    // Gives the copy's path, empty when none was made.
    Q_INVOKABLE static QString adoptPicture(const QUrl &picked);

    static QString backgroundsDirectory();
};
