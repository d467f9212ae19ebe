#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlintegration.h>

class AlphabetController;

// The alphabet tile's two choices: the letters' pronunciation and the
// handwriting font. They belong to the alphabet's controller when one was
// registered as the tile started; without one the tile works on the two
// store keys, which that controller loads when it starts.
class AlphabetSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pronunciationType READ pronunciationType NOTIFY choicesChanged)
    Q_PROPERTY(QString handwritingFont READ handwritingFont NOTIFY choicesChanged)
    Q_PROPERTY(bool hasController READ hasController CONSTANT)

public:
    // Works on the registered controller, if any.
    explicit AlphabetSettingsState(QObject *parent = nullptr);
    // Works on `controller`; nullptr: on the store.
    AlphabetSettingsState(AlphabetController *controller, QObject *parent);

    // As stored or held; a missing or empty one reads "human" and "MarckScript".
    QString pronunciationType() const;
    QString handwritingFont() const;
    bool hasController() const { return m_controller != nullptr; }

    // Chosen again, the value is stored again.
    Q_INVOKABLE void choosePronunciationType(const QString &type);
    Q_INVOKABLE void chooseHandwritingFont(const QString &font);

Q_SIGNALS:
    void choicesChanged();

private:
    QPointer<AlphabetController> m_controller;
};
