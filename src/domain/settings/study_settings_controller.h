#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <array>

// The app-wide study settings that pages of several features read. Each is
// stored per user: the user id followed directly by the setting's key.
class StudySettingsController : public Controller, public AppWide<StudySettingsController>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // Asks for the root and aspect analysis of dictionary words and shows its section.
    Q_PROPERTY(bool isRootAnalysisEnabled READ isRootAnalysisEnabled WRITE setRootAnalysisEnabled NOTIFY
                   isRootAnalysisEnabledChanged)
    // Hides the meaning in the progressive word preview until it is revealed.
    Q_PROPERTY(bool isProgressivePreviewTranslationHidden READ isProgressivePreviewTranslationHidden WRITE
                   setProgressivePreviewTranslationHidden NOTIFY isProgressivePreviewTranslationHiddenChanged)
    // Shows the learners' recordings on word pages.
    Q_PROPERTY(bool isPronunciationSharingEnabled READ isPronunciationSharingEnabled WRITE
                   setPronunciationSharingEnabled NOTIFY isPronunciationSharingEnabledChanged)
    // Shows the declension section on word pages.
    Q_PROPERTY(bool isMorphologyAnalysisEnabled READ isMorphologyAnalysisEnabled WRITE setMorphologyAnalysisEnabled
                   NOTIFY isMorphologyAnalysisEnabledChanged)

public:
    explicit StudySettingsController(QObject *parent = nullptr);

    bool isRootAnalysisEnabled() const { return m_values[RootAnalysis]; }
    bool isProgressivePreviewTranslationHidden() const { return m_values[PreviewTranslationHidden]; }
    bool isPronunciationSharingEnabled() const { return m_values[PronunciationSharing]; }
    bool isMorphologyAnalysisEnabled() const { return m_values[MorphologyAnalysis]; }

    // Each stores the value for the current user.
    void setRootAnalysisEnabled(bool on) { set(RootAnalysis, on); }
    void setProgressivePreviewTranslationHidden(bool hidden) { set(PreviewTranslationHidden, hidden); }
    void setPronunciationSharingEnabled(bool on) { set(PronunciationSharing, on); }
    void setMorphologyAnalysisEnabled(bool on) { set(MorphologyAnalysis, on); }

    // Reads the settings of the user now signed in (or of the device).
    void reloadSettingsForNewUser();

Q_SIGNALS:
    void isRootAnalysisEnabledChanged();
    void isProgressivePreviewTranslationHiddenChanged();
    void isPronunciationSharingEnabledChanged();
    void isMorphologyAnalysisEnabledChanged();

private:
    enum Setting { RootAnalysis, PreviewTranslationHidden, PronunciationSharing, MorphologyAnalysis, SettingCount };

    void set(Setting setting, bool value);
    void changed(Setting setting);

    std::array<bool, SettingCount> m_values{};
};
