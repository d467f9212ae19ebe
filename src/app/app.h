#pragma once

#include "framework/translation_service.h"

#include <QLocale>
#include <QString>

class QQmlApplicationEngine;

// The application root: translations with their locale, the route table, and
// the root window (Main.qml) with the navigator, the notice host, the text
// scale and the theme.
class App
{
public:
    static constexpr const char *title = "雀言坊";
    static constexpr const char *initialRoute = "/splash";

    // The start locale by the key "locale": "en" English, anything else
    // Chinese (China). Every other text of the program is Chinese, so the
    // desktop's locale does not choose: under a French desktop the few
    // translated texts would be English beside Chinese ones.
    static AppLocale getLanguage();

    // Sets the translations and the routes, loads the root window and opens
    // `route` in it ("" opens nothing).
    // Reads the root window's QML and the page of `route` on the engine's
    // loader thread, while start-up runs on this one; build() then finds them
    // ready. Nothing is created.
    static void preload(QQmlApplicationEngine &engine, const QString &route = QString::fromLatin1(initialRoute));
    static void build(QQmlApplicationEngine &engine, const QString &route = QString::fromLatin1(initialRoute));
};
