#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class ClockTimer;

// The dancing-bear easter egg of the feeds tab: a dialog with a dancing bear
// and Ruzezon–Chinese phrases that change every 2 s.
class DancingBearEasterEgg
{
public:
    // Opens the dialog; a second call stacks a second one.
    static void show();

    static constexpr const char *dialogUrl = "qrc:/qt/qml/Queyan/Feeds/DancingBearDialog.qml";
};

// The dialog's phrase loop: the next phrase every 2 s, from the first again
// after the sixth, for as long as the dialog (its parent) lives.
class DancingBearPhrases : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    explicit DancingBearPhrases(QObject *parent = nullptr);

    int index() const { return m_index; }
    static int count();
    Q_INVOKABLE static QString russian(int index);
    Q_INVOKABLE static QString chinese(int index);

    static constexpr qint64 intervalMs = 2000;

Q_SIGNALS:
    void indexChanged();

private:
    int m_index = 0;
};
