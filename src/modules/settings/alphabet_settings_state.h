#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlintegration.h>

// The alphabet tile's two choices: the letters' pronunciation and the
// handwriting font. They belong to the alphabet screens' controller when one
// was registered as the tile started; that controller is another feature's,
// so it is found by its registered name and used through its properties
// ("pronunciationType", "handwritingFont") and setters. Without one the tile
// works on the two store keys, which that controller loads when it starts.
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
    AlphabetSettingsState(QObject *controller, QObject *parent);

    static inline const QString controllerName = QStringLiteral("AlphabetController");
    static inline const QString pronunciationKey = QStringLiteral("alphabet_pronunciation_type");
    static inline const QString fontKey = QStringLiteral("alphabet_handwriting_font");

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
    QString current(const char *property, const QString &key, const QString &fallback) const;
    void choose(const char *setter, const QString &key, const QString &value);

    QPointer<QObject> m_controller;
};
