/*
 * Runs the spelling exercise for the current word, answered by placing letter tiles or by typing.
 * Each edit changes the local tiles or text first and then goes to the spelling helper as the
 * answer. Signals from the controller and the helper lead back to sync(), which deals a new word,
 * notices a retry and raises the error sheet. Most paths end in publish(), which tells the view. A
 * shown result locks input until it is lowered again.
 */
#include "progressive_spelling_board.h"

#include "modules/progressive_learning/progressive_learning_controller.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "platform/haptic_impact.h"

#include <QScopedValueRollback>
#include <utility>

ProgressiveSpellingBoard::ProgressiveSpellingBoard(QObject *parent) : QObject(parent)
{ }

ProgressiveSpellingBoard::~ProgressiveSpellingBoard() = default;

void ProgressiveSpellingBoard::setController(ProgressiveLearningController *controller)
{
    if (m_controller == controller)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    if (controller) {
        // The input mode is read when a controller is attached, not on every sync.
        m_keyboardMode = ProgressiveSettings::spellingKeyboardEnabled();
        ProgressiveSpellingHelper *helper = controller->answers()->spellingHelper();
        m_connections = {
            connect(controller, &ProgressiveLearningController::viewChanged, this, &ProgressiveSpellingBoard::sync),
            connect(helper, &ProgressiveSpellingHelper::userInputChanged, this, &ProgressiveSpellingBoard::sync),
            connect(helper, &ProgressiveSpellingHelper::showResultChanged, this, &ProgressiveSpellingBoard::sync),
        };
    }
    // Without a controller this takes the no-word branch, which clears the word and its tiles.
    sync();
}

QStringList ProgressiveSpellingBoard::characters(const QString &word)
{
    QStringList out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A character outside the basic plane stays one tile.
        const qsizetype length = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        out.append(word.mid(i, length));
        // The loop adds one itself, so only the second half of a pair is skipped here.
        i += length - 1;
    }
    return out;
}

QString ProgressiveSpellingBoard::counterText() const
{
    const qsizetype total = m_letters.tiles().size();
    if (m_keyboardMode)
        return QStringLiteral("%1 / %2 个字母").arg(characters(m_typed).size()).arg(total);
    return QStringLiteral("%1 / %2").arg(m_letters.placed().size()).arg(total);
}

bool ProgressiveSpellingBoard::counterFull() const
{
    // Full means equal, not at least: six typed characters against five tiles show as 6 of 5 and
    // don't count as full.
    const qsizetype count = m_keyboardMode ? characters(m_typed).size() : m_letters.placed().size();
    return count == m_letters.tiles().size();
}

bool ProgressiveSpellingBoard::canSubmit() const
{
    if (!m_hasWord || inputLocked())
        return false;
    // Typing may be sent at any length above zero, while tiles must all be placed.
    return m_keyboardMode ? !m_typed.isEmpty()
                          : !m_letters.tiles().isEmpty() && m_letters.placed().size() == m_letters.tiles().size();
}

bool ProgressiveSpellingBoard::inputLocked() const
{
    return m_controller && m_controller->answers()->spellingHelper()->showResult();
}

QString ProgressiveSpellingBoard::verdict() const
{
    if (!m_hasWord || !inputLocked())
        return {};
    return ProgressiveSpellingHelper::isAnswerCorrect(answer(), m_word) ? QStringLiteral("right")
                                                                        : QStringLiteral("wrong");
}

void ProgressiveSpellingBoard::sync()
{
    // Setting the helper's input below can signal straight back into this slot; the guard stops
    // that inner call, and the outer one publishes once at its end.
    if (m_syncing)
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    const ProgressiveWordPtr current = m_controller ? m_controller->session().currentWord() : nullptr;
    if (!current) {
        m_hasWord = false;
        m_wordId.clear();
        m_word.clear();
        m_translation.clear();
        m_letters = LetterTiles();
        m_errorSheetOpen = false;
        m_dealtPending = true;
        publish();
        return;
    }
    ProgressiveSpellingHelper *helper = m_controller->answers()->spellingHelper();
    const LearningWordData &data = current->wordData;
    // Words are told apart by id, so a signal about the same word keeps the tiles and text already
    // entered.
    if (!m_hasWord || data.id != m_wordId) {
        m_hasWord = true;
        m_wordId = data.id;
        m_word = data.word;
        m_translation = data.translation;
        deal();
        m_typed.clear();
        helper->setUserInput(QString());
    } else if (helper->userInput().isEmpty() && !helper->showResult()) {
        // The answer was emptied from outside (a retry): a new deal, an empty field.
        if (m_letters.hasPlaced())
            deal();
        m_typed.clear();
    }
    // The flag lets errorSheetDue() go out once per wrong verdict, however many syncs follow; any
    // other verdict arms it again.
    const QString shown = verdict();
    if (shown == u"wrong" && !m_errorSheetOpen) {
        m_errorSheetOpen = true;
        Q_EMIT errorSheetDue();
    } else if (shown != u"wrong") {
        m_errorSheetOpen = false;
    }
    publish();
}

void ProgressiveSpellingBoard::publish()
{
    // The flag is lowered before the signal, so a handler that leads back here doesn't announce
    // the same deal twice. dealt() goes out ahead of updated().
    if (std::exchange(m_dealtPending, false))
        Q_EMIT dealt();
    Q_EMIT updated();
}

void ProgressiveSpellingBoard::deal()
{
    m_dealtPending = true;
    m_letters.deal(characters(m_word), m_random);
}

void ProgressiveSpellingBoard::publishAnswer()
{
    // The tiles must already be changed at this point: sync() takes an empty input with tiles
    // still placed for a retry and deals anew.
    if (m_controller)
        m_controller->answers()->spellingHelper()->setUserInput(answer());
    publish();
}

void ProgressiveSpellingBoard::place(int tile)
{
    // Taking the tile is the last test because it changes the tiles; a locked board must be
    // refused before that.
    if (!m_hasWord || inputLocked() || !m_letters.take(tile))
        return;
    HapticImpact::impact(HapticImpact::Strength::light);
    publishAnswer();
}

bool ProgressiveSpellingBoard::placeLetter(const QString &letter)
{
    const int tile = m_letters.freeTileOf(letter);
    // A negative index means no free tile carries the letter, for instance a second "a" when the
    // word has one.
    if (tile < 0 || !m_hasWord || inputLocked())
        return false;
    place(tile);
    return true;
}

void ProgressiveSpellingBoard::removeLast()
{
    if (inputLocked() || !m_letters.removeLast())
        return;
    HapticImpact::impact(HapticImpact::Strength::light);
    publishAnswer();
}

void ProgressiveSpellingBoard::clear()
{
    if (inputLocked())
        return;
    if (m_keyboardMode) {
        m_typed.clear();
    } else {
        // With nothing to take back there is no click and no new answer.
        if (!m_letters.clear())
            return;
        HapticImpact::impact(HapticImpact::Strength::medium);
    }
    publishAnswer();
}

void ProgressiveSpellingBoard::type(const QString &text)
{
    // Dropping an unchanged text keeps a field that echoes its own value from publishing again.
    if (!m_keyboardMode || inputLocked() || text == m_typed)
        return;
    m_typed = text;
    publishAnswer();
}

void ProgressiveSpellingBoard::submit()
{
    if (canSubmit())
        m_controller->answers()->submitSpellingAnswer();
}

void ProgressiveSpellingBoard::closeErrorSheet(const QString &choice)
{
    if (!m_controller)
        return;
    ProgressiveSpellingHelper *helper = m_controller->answers()->spellingHelper();
    if (choice == u"retry") {
        m_controller->answers()->retrySpelling();
        deal();
        m_typed.clear();
    } else if (choice == u"next") {
        m_controller->answers()->skipSpellingWord();
    }
    // Reached by every choice. inputLocked() reads the helper's shown result, so lowering it next
    // opens the board for input again.
    m_errorSheetOpen = false;
    // Dismissed: the answer stays, to be corrected and sent again.
    helper->setShowResult(false);
    publish();
}
