import QtQuick
import Queyan.Framework
import Queyan.Widgets
import Queyan.Domain.Settings

// One of the study settings' switches, named by `kind` (a key of `tiles`).
// The switch shows the controller's value and any change flips it there,
// whatever the switch reports; the controller saves it and toasts.
//   StudySettingToggle { kind: "spelling"; backdrop: background }
// The controller is the registered one, looked up again when the user acts.
SettingsSwitchRow {
    id: tile

    required property string kind
    property StudySettingsController controller: StudySettings.controller()

    // Each kind's texts, icon, the controller's value and its flip.
    readonly property var tiles: ({
        traditionalAutoplayMode: {
            title: "传统学习：题目静音，结果页自动发音",
            subtitle: "开启后：选择阶段不自动播放；到达单词详情/结果页时自动播放发音",
            icon: "volume_off", value: "isTraditionalQuestionAutoplayMuted",
            flip: "toggleTraditionalQuestionAutoplayMuted"
        },
        flashcardAutoplayMode: {
            title: "闪卡：正面静音，背面自动发音",
            subtitle: "开启后：闪卡正面不自动播音；翻至背面（单词详情）自动播放发音",
            icon: "flip_camera_android", value: "isFlashcardFrontAutoplayMuted", flip: "toggleFlashcardFrontAutoplayMuted"
        },
        flashcardFrontShowChinese: {
            title: "闪卡：正面显示中文翻译",
            subtitle: "开启后：闪卡正面显示中文翻译，隐藏俄语手写体和俄语主文",
            icon: "translate", value: "isFlashcardFrontShowChinese", flip: "toggleFlashcardFrontShowChinese"
        },
        simultaneousAudio: {
            title: "同时开启发音",
            subtitle: "开启后：答题阶段和结果页都会自动发音",
            icon: "volume_up", value: "isSimultaneousAudioEnabled", flip: "toggleSimultaneousAudio"
        },
        spelling: {
            title: "拼写组词",
            subtitle: "控制传统学习中的\"拼写/组词/句子重组\"步骤，关闭则跳过该步骤",
            icon: "spellcheck", value: "isSpellingStageEnabled", flip: "toggleSpellingStage"
        },
        progressiveSpellingSkipped: {
            title: "跳过渐进式学习拼写阶段",
            subtitle: "开启后，渐进式学习模式将跳过单词拼写阶段，直接进入例句填空",
            icon: "skip_next", value: "isProgressiveSpellingSkipped", flip: "toggleProgressiveSpellingSkipped"
        },
        progressiveSpellingKeyboard: {
            title: "拼写阶段使用键盘输入",
            subtitle: "开启后，渐进式学习拼写阶段将使用输入法输入，关闭则使用字母选择",
            icon: "keyboard_alt", value: "isProgressiveSpellingKeyboardEnabled", flip: "toggleProgressiveSpellingKeyboard"
        },
        listeningSpellingMode: {
            title: "看意思拼写模式",
            subtitle: "开启后，听力训练将显示中文意思而非音频，需要根据意思拼写单词",
            icon: "translate", value: "isListeningSpellingModeMeaning", flip: "toggleListeningSpellingMode"
        },
        morphologyAnalysis: {
            title: "形态学分析显示",
            subtitle: "在学习页面显示单词的变格变位等形态学分析信息",
            icon: "analytics", value: "isMorphologyAnalysisEnabled", flip: "toggleMorphologyAnalysis"
        },
        pronunciationSharing: {
            title: "用户发音分享",
            subtitle: "关闭后，学习页面将不显示其他用户分享的音频区域",
            icon: "people_outline", value: "isPronunciationSharingEnabled", flip: "togglePronunciationSharing"
        },
        caseRelation: {
            title: "接格关系显示",
            subtitle: "关闭后，学习页面将不显示单词的接格关系信息",
            icon: "account_tree", value: "isCaseRelationEnabled", flip: "toggleCaseRelation"
        },
        progressivePreviewTranslationHidden: {
            title: "预览阶段隐藏翻译",
            subtitle: "开启后，渐进式学习预览阶段默认隐藏中文翻译，点击翻译区域可显示",
            icon: "translate", value: "isProgressivePreviewTranslationHidden",
            flip: "toggleProgressivePreviewTranslationHidden"
        },
        rootAnalysis: {
            title: "词根分析显示",
            subtitle: "开启后，词典和学习页面将显示词根、词干和动词体等信息",
            icon: "eco", value: "isRootAnalysisEnabled", flip: "toggleRootAnalysis"
        }
    })
    readonly property var entry: tiles[kind] ?? ({})

    objectName: "studySettingToggle-" + kind
    title: entry.title ?? ""
    subtitle: entry.subtitle ?? ""
    icon: entry.icon ?? ""
    checked: controller !== null && entry.value !== undefined && controller[entry.value]
    onToggled: {
        // Looked up again: the controller of the build may have gone with a sign-out.
        const settings = StudySettings.controller()
        if (settings && entry.flip)
            settings[entry.flip]()
    }
}
