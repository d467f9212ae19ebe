#pragma once

#include "fake_http_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What the development server serves for one area, said beside that area's
// tests (`tests/<area>/<name>_dev_answers.cpp`, named in the area's
// `fakes.cmake`). The server collects every one, so an area that goes online
// adds its answers and fixtures in its own folder and edits no shared file.
struct DevAnswers
{
    struct Context
    {
        FakeHttpServer &server;
        // The answers' own fixture file: the option's value, else the default.
        QString fixture;
        // The application server's routes (--fixtures) and the speech clips (--clips).
        QString routes;
        QString clips;

        // The body of one of the routes, empty when it is not there.
        QJsonObject routeBody(const QString &path) const
        {
            QFile file(routes);
            if (!file.open(QIODevice::ReadOnly))
                return {};
            return QJsonDocument::fromJson(file.readAll())
                .object()
                .value(path)
                .toObject()
                .value(QStringLiteral("body"))
                .toObject();
        }
    };

    // A command-line option for the answers' own fixture file (empty: none),
    // its description and its default, a path inside the source tree.
    QString option {};
    QString optionText {};
    QString defaultFixture {};
    // Serves the answers on the started server; returns the line to print
    // when something could not be served, else nothing. What it leaves in
    // `keep` (a fake with state) lives as long as the server.
    std::function<QString(const Context &, std::shared_ptr<void> &keep)> serve;

    static QList<DevAnswers> &all()
    {
        static QList<DevAnswers> answers;
        return answers;
    }
    // For a file-scope constant of the answers' file: `const bool xDevAnswers = DevAnswers::add({...});`.
    static bool add(DevAnswers answers)
    {
        all().append(std::move(answers));
        return true;
    }
};
