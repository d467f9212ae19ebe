#pragma once

#include "domain/learning/letter_tiles.h"

#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <qqmlintegration.h>

class ProgressiveLearningController;

// The spelling view's own state: the word's letter tiles dealt in a random
// order and the letters placed so far, or the typed text in keyboard mode
// (read once, when the board gets its controller). It keeps the spelling
// helper's answer up to date and says when the error sheet is due.
class ProgressiveSpellingBoard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProgressiveLearningController *controller READ controller WRITE setController NOTIFY updated)
    Q_PROPERTY(bool keyboardMode READ keyboardMode NOTIFY updated)
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY dealt)
    Q_PROPERTY(QString word READ word NOTIFY dealt)
    Q_PROPERTY(QString translation READ translation NOTIFY dealt)
    Q_PROPERTY(QStringList tiles READ tiles NOTIFY dealt)
    Q_PROPERTY(QList<int> usedTiles READ usedTiles NOTIFY updated)
    Q_PROPERTY(QStringList placed READ placed NOTIFY updated)
    Q_PROPERTY(QString typed READ typed WRITE type NOTIFY updated)
    Q_PROPERTY(bool hasInput READ hasInput NOTIFY updated)
    Q_PROPERTY(QString counterText READ counterText NOTIFY updated)
    Q_PROPERTY(bool counterFull READ counterFull NOTIFY updated)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY updated)
    // "" while no verdict shows, else "right" or "wrong".
    Q_PROPERTY(QString verdict READ verdict NOTIFY updated)
    Q_PROPERTY(bool errorSheetOpen READ errorSheetOpen NOTIFY updated)

public:
    explicit ProgressiveSpellingBoard(QObject *parent = nullptr);
    ~ProgressiveSpellingBoard() override;

    ProgressiveLearningController *controller() const { return m_controller; }
    void setController(ProgressiveLearningController *controller);
    // Deals from this source instead of the global one.
    void setRandom(QRandomGenerator *random) { m_random = random; }

    bool keyboardMode() const { return m_keyboardMode; }
    bool hasWord() const { return m_hasWord; }
    QString word() const { return m_word; }
    QString translation() const { return m_translation; }
    QStringList tiles() const { return m_letters.tiles(); }
    QList<int> usedTiles() const { return m_letters.taken(); }
    QStringList placed() const { return m_letters.placed(); }
    QString typed() const { return m_typed; }
    // The answer as the view holds it: the typed text or the placed letters.
    QString answer() const { return m_keyboardMode ? m_typed : m_letters.answer(); }
    bool hasInput() const { return m_keyboardMode ? !m_typed.isEmpty() : m_letters.hasPlaced(); }
    QString counterText() const;
    bool counterFull() const;
    bool canSubmit() const;
    QString verdict() const;
    bool errorSheetOpen() const { return m_errorSheetOpen; }

    // The word cut into its characters, one tile each.
    static QStringList characters(const QString &word);

    Q_INVOKABLE void place(int tile);
    // A typed letter takes the first free tile that shows it, in either case;
    // false when none does.
    Q_INVOKABLE bool placeLetter(const QString &letter);
    Q_INVOKABLE void removeLast();
    Q_INVOKABLE void clear();
    void type(const QString &text);
    Q_INVOKABLE void submit();
    // The error sheet closed: "retry", "next" or nothing (dismissed).
    Q_INVOKABLE void closeErrorSheet(const QString &choice);

Q_SIGNALS:
    // A new deal: the word and its tiles.
    void dealt();
    // Any of the other values.
    void updated();
    // A wrong verdict wants its sheet, once per submission.
    void errorSheetDue();

private:
    void sync();
    void deal();
    void publishAnswer();
    // `dealt` when tiles were dealt since, then `updated`.
    void publish();
    // While a verdict shows, the answer stays as it was judged.
    bool inputLocked() const;

    QPointer<ProgressiveLearningController> m_controller;
    QRandomGenerator *m_random = QRandomGenerator::global();
    bool m_keyboardMode = false;
    bool m_syncing = false;
    bool m_hasWord = false;
    QString m_wordId;
    QString m_word;
    QString m_translation;
    LetterTiles m_letters;
    QString m_typed;
    bool m_errorSheetOpen = false;
    bool m_dealtPending = false;
    QList<QMetaObject::Connection> m_connections;
};
