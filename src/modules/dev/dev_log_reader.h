#pragma once

#include "framework/property.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The log page's reading of one file: loading until the whole file is read
// on the next turn of the loop, then its text, or `failed` when it cannot be
// read.
class DevLogReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    QY_READONLY_PROPERTY(QString, text, setText)
    QY_READONLY_PROPERTY(bool, loading, setLoading, true)
    QY_READONLY_PROPERTY(bool, failed, setFailed, false)

public:
    using QObject::QObject;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);

Q_SIGNALS:
    void filePathChanged();

private:
    void read();

    QString m_filePath;
};

// The plain input page's log lines (QML singleton `DevLog`).
class DevLogQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DevLog)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void inputChanged(const QString &text);
    Q_INVOKABLE static void submitted();
};
