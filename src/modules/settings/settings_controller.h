#pragma once

#include "base/base_controller.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The settings page's controller: it keeps nothing, and the page never
// looks it up, so only other code that asks for it makes it.
class SettingsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;

protected:
    void onInit() override;
};

// What the settings page reads as it builds (QML singleton `SettingsPageTexts`).
class SettingsPageTexts : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsPageTexts)
    QML_SINGLETON

public:
    using QObject::QObject;

    // The translated "setting" with its first letter upper-cased.
    Q_INVOKABLE static QString title();
    // The translated labels, every word capitalised.
    Q_INVOKABLE static QString editProfile();
    Q_INVOKABLE static QString switchLanguage();
    Q_INVOKABLE static QString signInButton(bool signedIn);
    // "V" + version + two blanks + build number.
    Q_INVOKABLE static QString versionLine();

    // First letter of every word upper case, the rest lower case.
    static QString capitalizeWords(const QString &text);
};
