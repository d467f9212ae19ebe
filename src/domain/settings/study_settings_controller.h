#pragma once

#include "base/base_controller.h"
#include "base/stored_entry.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qcoroqmltask.h>

#include <array>

class UserManager;

// One category of the study settings page; its place in the list is its identity.
struct StudySettingCategory
{
    Q_GADGET
    QML_VALUE_TYPE(studySettingCategory)
    // A Material icon name.
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString icon;
    QString title;
    QString subtitle;
    bool operator==(const StudySettingCategory &) const = default;
};

// How the program teaches this learner: the study settings that the learning
// modes, the dictionary and the morphology panels read, and the one place that
// changes them. Each is stored per user, under the user id (the device uuid
// when signed out) followed directly by its key. Several readers take the
// stored value straight from the store, so the keys, types and defaults of
// the table in the .cpp are a contract. A change saves all of them. It also
// switches the study reminder and the icon badge and runs the app cache
// clearing, all of which live above this floor (StudySettingsServices).
class StudySettingsController : public BaseController, public AppWide<StudySettingsController>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    Q_PROPERTY(bool isCardTiltEnabled READ isCardTiltEnabled NOTIFY settingsChanged)
    // The spelling, word-building and sentence step of the four-choice mode.
    Q_PROPERTY(bool isSpellingStageEnabled READ isSpellingStageEnabled NOTIFY settingsChanged)
    // The four-choice question is not spoken; the result screen speaks.
    Q_PROPERTY(bool isTraditionalQuestionAutoplayMuted READ isTraditionalQuestionAutoplayMuted NOTIFY settingsChanged)
    // The flashcard front is not spoken; the back speaks.
    Q_PROPERTY(bool isFlashcardFrontAutoplayMuted READ isFlashcardFrontAutoplayMuted NOTIFY settingsChanged)
    // Speaks in the answering phase and on the result screen.
    Q_PROPERTY(bool isSimultaneousAudioEnabled READ isSimultaneousAudioEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isFlashcardFrontShowChinese READ isFlashcardFrontShowChinese NOTIFY settingsChanged)
    Q_PROPERTY(bool isProgressiveSpellingSkipped READ isProgressiveSpellingSkipped NOTIFY settingsChanged)
    // Shows the declension section on word pages.
    Q_PROPERTY(bool isMorphologyAnalysisEnabled READ isMorphologyAnalysisEnabled NOTIFY settingsChanged)
    // Shows the learners' recordings on word pages.
    Q_PROPERTY(bool isPronunciationSharingEnabled READ isPronunciationSharingEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isCaseRelationEnabled READ isCaseRelationEnabled NOTIFY settingsChanged)
    // Hides the meaning in the progressive word preview until it is revealed.
    Q_PROPERTY(bool isProgressivePreviewTranslationHidden READ isProgressivePreviewTranslationHidden NOTIFY
                   settingsChanged)
    // As stored: the progressive mode itself takes only 5, 10, 15 or 20.
    Q_PROPERTY(int progressiveWordsPerGroup READ progressiveWordsPerGroup NOTIFY settingsChanged)
    // Typing instead of letter choice in the progressive spelling stage.
    Q_PROPERTY(bool isProgressiveSpellingKeyboardEnabled READ isProgressiveSpellingKeyboardEnabled NOTIFY
                   settingsChanged)
    // Spelling by meaning instead of by listening in listening training.
    Q_PROPERTY(bool isListeningSpellingModeMeaning READ isListeningSpellingModeMeaning NOTIFY settingsChanged)
    // Asks for the root and aspect analysis of dictionary words and shows its section.
    Q_PROPERTY(bool isRootAnalysisEnabled READ isRootAnalysisEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QList<StudySettingCategory> categories READ categories CONSTANT)
    // The category the page shows; never stored.
    QY_PROPERTY(int, selectedCategoryIndex, setSelectedCategoryIndex, 0)
    // The reminder service's state: false, 20 and 0 while it is not registered.
    Q_PROPERTY(bool studyReminderEnabled READ studyReminderEnabled NOTIFY studyReminderChanged)
    Q_PROPERTY(int studyReminderHour READ studyReminderHour NOTIFY studyReminderChanged)
    Q_PROPERTY(int studyReminderMinute READ studyReminderMinute NOTIFY studyReminderChanged)

public:
    // The persisted settings, in the order they are loaded and saved.
    enum Setting {
        CardTilt,
        SpellingStage,
        TraditionalQuestionAutoplayMuted,
        FlashcardFrontAutoplayMuted,
        SimultaneousAudio,
        FlashcardFrontShowChinese,
        ProgressiveSpellingSkipped,
        MorphologyAnalysis,
        PronunciationSharing,
        CaseRelation,
        ProgressivePreviewTranslationHidden,
        ProgressiveWordsPerGroup,
        ProgressiveSpellingKeyboard,
        ListeningSpellingModeMeaning,
        RootAnalysis,
        SettingCount
    };
    Q_ENUM(Setting)

    // The setting as stored: a flag, or an integer for a count.
    struct Stored
    {
        const StoredValue<bool> *flag = nullptr;
        const StoredValue<int> *count = nullptr;

        // After the user id.
        QString key(const QString &user = {}) const { return flag ? flag->key(user) : count->key(user); }
        int fallback() const { return flag ? int(flag->fallback()) : count->fallback(); }
        int read(const SpService *store, const QString &user) const
        {
            return flag ? int(flag->read(store, user)) : count->read(store, user);
        }
        bool write(SpService *store, const QString &user, int value) const
        {
            return flag ? flag->write(store, value != 0, user) : count->write(store, value, user);
        }
    };
    static const Stored &stored(Setting setting);

    static constexpr int defaultWordsPerGroup = 5;

    // `users` nullptr: the program's one.
    explicit StudySettingsController(QObject *parent = nullptr);
    explicit StudySettingsController(UserManager *users, QObject *parent = nullptr);

    bool isCardTiltEnabled() const { return m_values[CardTilt]; }
    bool isSpellingStageEnabled() const { return m_values[SpellingStage]; }
    bool isTraditionalQuestionAutoplayMuted() const { return m_values[TraditionalQuestionAutoplayMuted]; }
    bool isFlashcardFrontAutoplayMuted() const { return m_values[FlashcardFrontAutoplayMuted]; }
    bool isSimultaneousAudioEnabled() const { return m_values[SimultaneousAudio]; }
    bool isFlashcardFrontShowChinese() const { return m_values[FlashcardFrontShowChinese]; }
    bool isProgressiveSpellingSkipped() const { return m_values[ProgressiveSpellingSkipped]; }
    bool isMorphologyAnalysisEnabled() const { return m_values[MorphologyAnalysis]; }
    bool isPronunciationSharingEnabled() const { return m_values[PronunciationSharing]; }
    bool isCaseRelationEnabled() const { return m_values[CaseRelation]; }
    bool isProgressivePreviewTranslationHidden() const { return m_values[ProgressivePreviewTranslationHidden]; }
    int progressiveWordsPerGroup() const { return m_values[ProgressiveWordsPerGroup]; }
    bool isProgressiveSpellingKeyboardEnabled() const { return m_values[ProgressiveSpellingKeyboard]; }
    bool isListeningSpellingModeMeaning() const { return m_values[ListeningSpellingModeMeaning]; }
    bool isRootAnalysisEnabled() const { return m_values[RootAnalysis]; }
    int value(Setting setting) const { return m_values[setting]; }

    QList<StudySettingCategory> categories() const { return m_categories; }

    // Each flips its setting, applies its audio rule, saves all settings and
    // shows its toast, if it has one.
    Q_INVOKABLE void toggleCardTilt() { toggle(CardTilt); }
    Q_INVOKABLE void toggleSpellingStage() { toggle(SpellingStage); }
    // Muted: simultaneous audio goes off and the speech service's autoplay on.
    Q_INVOKABLE void toggleTraditionalQuestionAutoplayMuted() { toggle(TraditionalQuestionAutoplayMuted); }
    // Muted: the speech service's autoplay goes on.
    Q_INVOKABLE void toggleFlashcardFrontAutoplayMuted() { toggle(FlashcardFrontAutoplayMuted); }
    // On: the question mute goes off and the speech service's autoplay on.
    Q_INVOKABLE void toggleSimultaneousAudio() { toggle(SimultaneousAudio); }
    Q_INVOKABLE void toggleFlashcardFrontShowChinese() { toggle(FlashcardFrontShowChinese); }
    Q_INVOKABLE void toggleProgressiveSpellingSkipped() { toggle(ProgressiveSpellingSkipped); }
    Q_INVOKABLE void toggleMorphologyAnalysis() { toggle(MorphologyAnalysis); }
    Q_INVOKABLE void togglePronunciationSharing() { toggle(PronunciationSharing); }
    Q_INVOKABLE void toggleCaseRelation() { toggle(CaseRelation); }
    Q_INVOKABLE void toggleProgressivePreviewTranslationHidden() { toggle(ProgressivePreviewTranslationHidden); }
    Q_INVOKABLE void toggleProgressiveSpellingKeyboard() { toggle(ProgressiveSpellingKeyboard); }
    Q_INVOKABLE void toggleListeningSpellingMode() { toggle(ListeningSpellingModeMeaning); }
    Q_INVOKABLE void toggleRootAnalysis() { toggle(RootAnalysis); }
    // Takes 5, 10, 15 or 20; anything else is refused with a toast.
    Q_INVOKABLE void setProgressiveWordsPerGroup(int count);

    // Reads every setting of the current user (or of the device).
    Q_INVOKABLE void reloadSettingsForNewUser();

    bool studyReminderEnabled() const;
    int studyReminderHour() const;
    int studyReminderMinute() const;
    // Each completes once the service has, then toasts; without the service
    // only the error toast.
    QCoro::Task<> switchStudyReminder();
    QCoro::Task<> changeStudyReminderTime(int hour, int minute);
    QCoro::Task<> sendReminderForTest();
    QCoro::Task<> switchBadgeNotification();
    Q_INVOKABLE QCoro::QmlTask toggleStudyReminder() { return switchStudyReminder(); }
    Q_INVOKABLE QCoro::QmlTask setStudyReminderTime(int hour, int minute)
    {
        return changeStudyReminderTime(hour, minute);
    }
    Q_INVOKABLE QCoro::QmlTask sendTestReminder() { return sendReminderForTest(); }
    Q_INVOKABLE QCoro::QmlTask toggleBadgeNotification() { return switchBadgeNotification(); }

    // What a run of the cache clearing did: the steps that succeeded and the
    // lines it logged, in order.
    struct CacheClearing
    {
        int succeeded = 0;
        QStringList lines;
    };
    static constexpr int cacheStepCount = 13;
    // Runs the installed steps one after the other, each on its own, so one
    // that fails never stops the rest; completes after the toast with the
    // count. Runs may overlap; they are not coordinated.
    static QCoro::Task<CacheClearing> clearAppCache();

Q_SIGNALS:
    void settingsChanged();
    void studyReminderChanged();

protected:
    void onInit() override;

private:
    void toggle(Setting setting);
    void set(Setting setting, int value);
    void loadStudySettings();
    void saveSettings() const;
    void resetToDefaultSettings();
    QString userId() const;
    UserManager *users() const;

    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    std::array<int, SettingCount> m_values{};
    QList<StudySettingCategory> m_categories;
};

// The study settings as stored, each under the user id (the device uuid when
// signed out); modes read some of them straight from here.
namespace StudySettingsStore {
inline const StoredValue<bool> cardTilt{"isCardTiltEnabled", false};
inline const StoredValue<bool> spellingStage{"isSpellingStageEnabled", false};
inline const StoredValue<bool> traditionalMuteQuestionAutoplay{"traditionalMuteQuestionAutoplay", false};
inline const StoredValue<bool> flashcardFrontMuteAutoplay{"flashcardFrontMuteAutoplay", false};
inline const StoredValue<bool> simultaneousAudio{"simultaneousAudioEnabled", false};
inline const StoredValue<bool> flashcardFrontShowChinese{"flashcardFrontShowChinese", false};
inline const StoredValue<bool> progressiveSpellingSkipped{"progressiveSpellingSkipped", false};
inline const StoredValue<bool> morphologyAnalysis{"morphologyAnalysisEnabled", true};
inline const StoredValue<bool> pronunciationSharing{"pronunciationSharingEnabled", true};
inline const StoredValue<bool> caseRelation{"caseRelationEnabled", true};
inline const StoredValue<bool> progressivePreviewTranslationHidden{"progressivePreviewTranslationHidden", false};
inline const StoredValue<int> progressiveWordsPerGroup{"progressiveWordsPerGroup",
                                                        StudySettingsController::defaultWordsPerGroup};
inline const StoredValue<bool> progressiveSpellingKeyboard{"progressiveSpellingKeyboardEnabled", false};
inline const StoredValue<bool> listeningSpellingModeMeaning{"listeningSpellingModeMeaning", false};
inline const StoredValue<bool> rootAnalysis{"rootAnalysisEnabled", false};
} // namespace StudySettingsStore
