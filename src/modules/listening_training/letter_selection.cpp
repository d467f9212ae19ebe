/*
 * Deals the current question's text as shuffled letter tiles and turns the tiles the learner takes
 * into the controller's answer. Taking, removing and clearing share one path: check that choosing
 * is allowed, change the tiles, give a haptic tap, publish the answer. In the other direction the
 * dictation's signals run sync, which decides whether the tiles still fit the question or must be
 * dealt again. m_publishing keeps the two directions apart.
 */
#include "letter_selection.h"

#include "modules/listening_training/listening_dictation.h"
#include "modules/listening_training/listening_training_controller.h"
#include "platform/haptic_impact.h"

#include <QScopedValueRollback>

LetterSelection::LetterSelection(QObject *parent) : QObject(parent) { }

void LetterSelection::setController(ListeningTrainingController *controller)
{
    if (m_controller == controller)
        return;
    // The old connections go first, or a controller no longer shown would keep driving sync.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    // Forgetting the id makes sync deal afresh even if the new controller's question carries the
    // same id.
    m_questionId.reset();
    if (controller) {
        using D = ListeningDictation;
        const ListeningDictation *dictation = &controller->dictation();
        m_connections = {
            connect(dictation, &D::sessionChanged, this, &LetterSelection::sync),
            connect(dictation, &D::answerChanged, this, &LetterSelection::sync),
            connect(dictation, &D::verdictChanged, this, &LetterSelection::sync),
        };
    }
    Q_EMIT controllerChanged();
    sync();
}

QStringList LetterSelection::codeUnits(const QString &text)
{
    // A character outside the Basic Multilingual Plane gives two entries, so the slot count equals
    // text.size() and not the number of visible characters.
    QStringList units;
    units.reserve(text.size());
    for (QChar unit : text)
        units.append(QString(unit));
    return units;
}

bool LetterSelection::hasQuestion() const
{
    // The controller is held in a QPointer, so one that was destroyed simply reads as no question.
    return m_controller && m_controller->dictation().question().has_value();
}

QString LetterSelection::counterText() const
{
    return QString::number(m_tiles.placed().size()) + u" / " + QString::number(slotCount());
}

bool LetterSelection::choosing() const
{
    return hasQuestion() && !m_controller->isAnswered();
}

bool LetterSelection::showsCorrect() const
{
    return hasQuestion() && m_controller->isAnswered()
        && m_controller->dictation().status() == ListeningAnswerStatus::correct;
}

void LetterSelection::sync()
{
    // Our own answer coming back changes nothing.
    if (m_publishing)
        return;
    if (!hasQuestion()) {
        Q_EMIT changed();
        return;
    }
    const ListeningQuestion &question = *m_controller->dictation().question();
    // For the same question, an empty answer with no tile placed is just the state after a deal,
    // so it must not deal again; otherwise each signal would reshuffle the letters under the
    // learner's finger.
    if (m_questionId != question.id) {
        m_questionId = question.id;
        makeLetters(question.text);
    } else if (m_controller->currentAnswer().isEmpty() && m_tiles.hasPlaced() && !m_controller->isAnswered()) {
        // The controller emptied the answer (a retry, a skip): a new deal.
        makeLetters(question.text);
    }
    Q_EMIT changed();
}

void LetterSelection::makeLetters(const QString &text)
{
    m_tiles.deal(codeUnits(text), m_random);
}

void LetterSelection::publishAnswer()
{
    if (m_controller) {
        // The guard is released at the end of this block, so the changed signal below goes out
        // once per edit, without a second one from sync.
        const QScopedValueRollback publishing(m_publishing, true);
        m_controller->setCurrentAnswer(m_tiles.answer());
    }
    Q_EMIT changed();
}

void LetterSelection::selectLetter(int tile)
{
    if (!choosing() || !m_tiles.take(tile))
        return;
    HapticImpact::impact(HapticImpact::Strength::light);
    publishAnswer();
}

bool LetterSelection::typeLetter(const QString &letter)
{
    const int tile = m_tiles.freeTileOf(letter);
    // Tested here too because selectLetter returns nothing, and the caller must learn that the key
    // was not used.
    if (tile < 0 || !choosing())
        return false;
    selectLetter(tile);
    return true;
}

void LetterSelection::removeLastLetter()
{
    if (!choosing() || !m_tiles.removeLast())
        return;
    HapticImpact::impact(HapticImpact::Strength::light);
    publishAnswer();
}

void LetterSelection::clearAllSelections()
{
    if (!choosing() || !m_tiles.clear())
        return;
    HapticImpact::impact(HapticImpact::Strength::medium);
    publishAnswer();
}
