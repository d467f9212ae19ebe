#pragma once

#include <QObject>

// The one client of the application server.
class HttpUtils : public QObject
{
    Q_OBJECT

public:
    // The shared client that API classes are built over.
    static HttpUtils *instance();

private:
    using QObject::QObject;
};
