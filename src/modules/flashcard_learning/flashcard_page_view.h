#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_view_records.h"
#include "modules/flashcard_learning/flashcard_data.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// What the flashcard page and its card draw, as records for QML, and the
// page's rules, pure so they are tested without a window.

// How a card looks while it is dragged sideways. `amount` grows with the
// drag up to 100 px; the side is the drag's sign.
struct FlashcardDragFeedback
{
    Q_GADGET
    QML_VALUE_TYPE(flashcardDragFeedback)
    Q_PROPERTY(qreal amount MEMBER amount CONSTANT)
    Q_PROPERTY(int side MEMBER side CONSTANT)
    Q_PROPERTY(bool hint MEMBER hint CONSTANT)
    Q_PROPERTY(bool border MEMBER border CONSTANT)
    Q_PROPERTY(qreal borderOpacity MEMBER borderOpacity CONSTANT)
    Q_PROPERTY(qreal cardBlend MEMBER cardBlend CONSTANT)
    Q_PROPERTY(qreal shadowBlend MEMBER shadowBlend CONSTANT)

public:
    static constexpr qreal hintFrom = 30;   // the hint replaces the progress label beyond this
    static constexpr qreal borderFrom = 50; // the coloured border from this on
    static constexpr qreal fullAt = 100;    // the colouring grows no further

    qreal amount = 0;
    int side = 0; // +1 right (mastered), -1 left, 0 at rest
    bool hint = false; // the drag hint instead of the progress label (front only)
    bool border = false;
    qreal borderOpacity = 0;
    qreal cardBlend = 0;   // towards the side's colour at 10 %
    qreal shadowBlend = 0; // towards the side's colour at 20 %

    static FlashcardDragFeedback of(qreal dragX, bool dragging, bool front);
    bool operator==(const FlashcardDragFeedback &) const = default;
};

// What one card shows on its two faces, by its fields, the deck's kind and
// the front-shows-Chinese setting.
struct FlashcardFaces
{
    Q_GADGET
    QML_VALUE_TYPE(flashcardFaces)
    Q_PROPERTY(QString mainText MEMBER mainText CONSTANT)
    Q_PROPERTY(bool showsChinese MEMBER showsChinese CONSTANT)
    Q_PROPERTY(QString chineseText MEMBER chineseText CONSTANT)
    Q_PROPERTY(bool handwriting MEMBER handwriting CONSTANT)
    Q_PROPERTY(bool pronunciationPanel MEMBER pronunciationPanel CONSTANT)
    Q_PROPERTY(QString backTitle MEMBER backTitle CONSTANT)
    Q_PROPERTY(bool wordDetails MEMBER wordDetails CONSTANT)
    Q_PROPERTY(QString partOfSpeech MEMBER partOfSpeech CONSTANT)
    Q_PROPERTY(bool recordings MEMBER recordings CONSTANT)
    Q_PROPERTY(bool ruzezonWord MEMBER ruzezonWord CONSTANT)
    Q_PROPERTY(QString example MEMBER example CONSTANT)
    Q_PROPERTY(QString exampleTranslation MEMBER exampleTranslation CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)

public:
    QString mainText;      // the word, or the sentence of a sentence card (else its word)
    bool showsChinese = false;
    QString chineseText;   // in the tinted box; the main text where the Chinese is empty
    bool handwriting = false;        // the main text again in the handwriting font
    bool pronunciationPanel = false; // the pronunciation and stress under it
    QString backTitle;     // a sentence card's sentence, empty when it has none
    bool wordDetails = false; // a word card: stress, favourite, the word's sections
    QString partOfSpeech;  // empty: no chip
    bool recordings = false;  // other learners' recordings (a word card with an id)
    bool ruzezonWord = false; // case relations and morphology (a word card's word is Ruzezon)
    QString example;       // empty: no example section
    QString exampleTranslation;
    QString explanation;   // the description, else the note; empty: no section

    static FlashcardFaces of(const FlashcardData &card, bool sentenceMode, bool showChinese);
    bool operator==(const FlashcardFaces &) const = default;
};

// A card behind the current one.
struct FlashcardBackgroundCard
{
    Q_GADGET
    QML_VALUE_TYPE(flashcardBackgroundCard)
    Q_PROPERTY(FlashcardData card MEMBER card CONSTANT)
    Q_PROPERTY(qreal scale MEMBER scale CONSTANT)
    Q_PROPERTY(qreal opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(qreal offset MEMBER offset CONSTANT)

public:
    FlashcardData card;
    qreal scale = 1;
    qreal opacity = 1;
    qreal offset = 0; // moved down before the scaling

    bool operator==(const FlashcardBackgroundCard &) const = default;
};

// The page's rules.
class FlashcardPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal flingVelocity = 500; // px/s
    static constexpr qreal flingShare = 0.2;    // of the window's width
    static constexpr qreal flyOutX = 800;
    static constexpr qreal flyOutY = 80;
    static constexpr qreal flyOutTilt = 0.6;
    static constexpr int minutesPerCard = 2;

    using QObject::QObject;

    // "loading", "empty" (a reason), "noWords", "preparing", "cards" or
    // "completion": the first that holds.
    static QString bodyOf(bool loading, bool hasEmptyReason, bool noWords, bool noCards, bool completed);
    // The flashcard texts of each reason's empty state.
    static LearningEmptyView emptyView(LearningEmptyReason reason);
    // +1 flies out right, -1 left, 0 springs back. A fast fling counts by the
    // drag's side, not the velocity's: no drag to the right is a left.
    static int fling(qreal dragX, qreal velocityX, qreal windowWidth);
    // The tilt in the screen plane while dragged, in radians.
    static qreal tilt(qreal dragX);
    // Up to two cards behind the one at `index`, farthest first.
    static QList<FlashcardBackgroundCard> backgroundCards(const QList<FlashcardData> &deck, int index);
    // Mastered, cards, not mastered, accuracy and two minutes a card.
    static LearningCompletionFigures completionFigures(int mastered, int unmastered, double accuracy, int cards);
    // The extra lines the word feedback sheet sends for a card.
    static FeedbackInfo feedbackContext(bool review, bool sentence, const std::optional<QString> &partOfSpeech);

    Q_INVOKABLE static FlashcardFaces faces(const FlashcardData &card, bool sentenceMode, bool showChinese)
    {
        return FlashcardFaces::of(card, sentenceMode, showChinese);
    }
    Q_INVOKABLE static bool wide(qreal width, qreal height) { return width > 600 && width > height; }
    Q_INVOKABLE static FlashcardDragFeedback dragFeedback(qreal dragX, bool dragging, bool front)
    {
        return FlashcardDragFeedback::of(dragX, dragging, front);
    }
    // The body turned about its vertical axis by `turn` × π, in perspective,
    // about the centre of a card `width` × `height`.
    Q_INVOKABLE static QMatrix4x4 turnMatrix(qreal turn, qreal width, qreal height);
    // The side panel's and the dialog's status of a running loop.
    Q_INVOKABLE static QString loopStatus(bool running, double speed);
    // A speed preset is the chosen one within 0.01.
    Q_INVOKABLE static bool presetChosen(double speed, double preset) { return qAbs(speed - preset) < 0.01; }
    Q_INVOKABLE static QString speedText(double speed) { return QString::number(speed, 'f', 1) + u'x'; }
};
