#pragma once

#include "base/stored_entry.h"
#include "framework/property.h"

#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

#include <QCoroTask>

// The eight steps of an account deletion request, made by its page and gone
// with it: the step, every answer (kept when the user goes back) and the
// request. The request reaches the makers as a feedback; only an accepted
// one marks the account, signs the user out and opens the sign-in page.
class DeleteAccountFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_READONLY_PROPERTY(int, currentStep, setCurrentStep, 0)
    // Step 1.
    QY_PROPERTY(bool, dataLossAcknowledged, setDataLossAcknowledged, false)
    QY_PROPERTY(bool, backupMade, setBackupMade, false)
    QY_PROPERTY(bool, irreversibilityUnderstood, setIrreversibilityUnderstood, false)
    // Step 2: -1 for none, else a position of `reasons`.
    QY_PROPERTY(int, selectedReason, setSelectedReason, -1)
    QY_PROPERTY(bool, reasonConfirmed, setReasonConfirmed, false)
    // Step 3.
    QY_PROPERTY(QString, confirmationText, setConfirmationText)
    // Step 4.
    QY_PROPERTY(bool, noRecoveryAcknowledged, setNoRecoveryAcknowledged, false)
    QY_PROPERTY(bool, paidItemsAcknowledged, setPaidItemsAcknowledged, false)
    QY_PROPERTY(bool, reloginCancelsAcknowledged, setReloginCancelsAcknowledged, false)
    // Step 5: whole numbers 1 to 5.
    QY_PROPERTY(double, satisfaction, setSatisfaction, 3.0)
    QY_PROPERTY(QString, suggestion, setSuggestion)
    // Step 7.
    QY_PROPERTY(bool, coolingOffAgreed, setCoolingOffAgreed, false)
    // Step 8.
    QY_PROPERTY(bool, risksAccepted, setRisksAccepted, false)
    QY_PROPERTY(bool, decisionIsFinal, setDecisionIsFinal, false)
    QY_READONLY_PROPERTY(bool, isSubmitting, setIsSubmitting, false)
    Q_PROPERTY(bool canProceed READ canProceed NOTIFY answersChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY currentStepChanged)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(int steps READ steps CONSTANT)
    Q_PROPERTY(QString phrase READ phrase CONSTANT)

public:
    explicit DeleteAccountFlow(QObject *parent = nullptr);

    // Whether the current step's requirement holds.
    bool canProceed() const;
    bool isLastStep() const { return currentStep() == stepCount - 1; }
    static QStringList reasons();
    static int steps() { return stepCount; }
    static QString phrase() { return confirmationPhrase; }

    // One step on when the step's requirement holds; one back from any but the first.
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void submit() { submitRequest(); }
    // True when the request was accepted (and the user signed out).
    QCoro::Task<bool> submitRequest();

    // The feedback's text: the reason, the satisfaction and the suggestion.
    QString requestContent() const;

    static constexpr int stepCount = 8;
    static inline const QString confirmationPhrase = QStringLiteral("确认注销");
    static inline const StoredValue<bool> storedPending{"pendingAccountDeletion", false};
    static inline const QString feedbackCategory = QStringLiteral("account_deletion");

Q_SIGNALS:
    void answersChanged();
};
