import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology
import Queyan.Vocabulary

// Quick review over the word list's words, one word per page, swiped
// sideways, turned by the bar's buttons or by ← → PgUp PgDn; it works on the
// word list's controller.
Page {
    id: page
    objectName: "quickReviewPage"

    readonly property WordbookWordsController controller: Registry.find("WordbookWordsController")
    readonly property bool hidden: controller !== null && controller.hideTranslation
    readonly property int count: controller ? controller.quickList.count : 0
    readonly property bool hasWord: controller !== null && controller.isQuickReviewMode
                                    && controller.currentQuickIndex >= 0 && controller.currentQuickIndex < count

    background: AppBackground {}

    // One word back or on; the pager follows the controller's index.
    function turn(step) {
        const index = controller ? controller.currentQuickIndex + step : -1
        if (hasWord && index >= 0 && index < count)
            controller.quickPageChanged(index)
    }
    Keys.forwardTo: [pagerKeys]
    PagerKeys {
        id: pagerKeys
        onPrevious: page.turn(-1)
        onNext: page.turn(1)
    }
    footer: PagerBar {
        objectName: "quickPagerBar"
        visible: page.hasWord
        position: page.controller ? (page.controller.currentQuickIndex + 1) + "/" + page.count : ""
        canGoBack: page.hasWord && page.controller.currentQuickIndex > 0
        canGoOn: page.hasWord && page.controller.currentQuickIndex < page.count - 1
        onPrevious: page.turn(-1)
        onNext: page.turn(1)
    }

    Component.onCompleted: {
        if (!controller) { console.info("WordbookWordsController 未注册，无法初始化"); return }
        Qt.callLater(() => { if (page && page.controller) page.controller.quickReviewOpened() })
    }

    header: UnifiedAppBar {
        title: "快速刷词"
        onLeadingPressed: { if (page.controller) page.controller.stopQuickReview(); Navigator.back() }
        actions: page.controller ? [translationButton, speakButton] : []
    }
    UnifiedAppBarButton {
        id: translationButton
        objectName: "translationToggle"
        icon: page.hidden ? "visibility_off" : "visibility"
        tooltip: page.hidden ? "显示中文释义" : "隐藏中文释义"
        onPressed: page.controller.toggleTranslation()
    }
    UnifiedAppBarButton {
        id: speakButton
        visible: page.hasWord
        icon: "volume_up"
        tooltip: "播放发音"
        onPressed: page.controller.speakCurrentQuickWord()
    }

    ColumnLayout {
        anchors.centerIn: parent
        visible: page.controller === null
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error"; size: 64; color: FixedColors.red56 }
        Text { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "无法加载快速刷词"; font.pixelSize: Ui.sp(18); font.weight: Font.DemiBold; color: AppColor.themeTextColor }
        Text { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "请返回重试"; font.pixelSize: Ui.sp(14); color: AppColor.themeSecondaryTextColor }
    }

    ColumnLayout {
        objectName: "quickReviewError"
        anchors.centerIn: parent
        visible: page.controller !== null && !page.hasWord
        spacing: Ui.dp(8)
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error"; size: 64; color: FixedColors.grey65 }
        Text { textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter; text: "无法加载单词详情"; font.pixelSize: Ui.sp(16); color: AppColor.themeTextColor }
        Text { Layout.alignment: Qt.AlignHCenter; text: "单词数量: " + (page.controller ? page.controller.wordList.count : 0)
               textFormat: Text.PlainText
               font.pixelSize: Ui.sp(14); color: AppColor.themeSecondaryTextColor }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Button { text: "重新加载"; palette.button: FixedColors.green64; onClicked: page.controller.quickReview("") }
            Button { text: "返回"; onClicked: Navigator.back() }
        }
    }

    ListView {
        id: pager
        objectName: "quickPager"
        anchors.fill: parent
        visible: page.hasWord
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: page.controller ? page.controller.quickList : null
        currentIndex: page.controller ? page.controller.currentQuickIndex : 0
        onCurrentIndexChanged: if (page.controller && currentIndex !== page.controller.currentQuickIndex)
                                   page.controller.quickPageChanged(currentIndex)
        footer: Item {
            width: page.controller && page.controller.isLoadingMore ? pager.width : 0
            height: pager.height
            BusyIndicator { anchors.centerIn: parent; running: parent.width > 0 }
        }
        delegate: Flickable {
            id: wordPage
            required property int index
            required property var modelData
            readonly property bool ruzezon: /[а-яА-ЯёЁ]/.test(modelData.word)
            // Only the shown word's controls are in the Tab chain.
            enabled: ListView.isCurrentItem
            width: pager.width
            height: pager.height
            contentHeight: content.implicitHeight + Ui.dp(16)
            clip: true
            ColumnLayout {
                id: content
                width: parent.width - Ui.dp(32)
                x: Ui.dp(16)
                y: Ui.dp(16)
                spacing: Ui.dp(16)
                RowLayout {
                    Layout.fillWidth: true
                    MaterialIcon { name: "swipe"; size: 18; color: AppColor.themeSecondaryTextColor }
                    Text { textFormat: Text.PlainText; text: "左右滑动切换单词"; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(13) }
                    Item { Layout.fillWidth: true }
                    Text { objectName: "quickPosition"; text: (page.controller.currentQuickIndex + 1) + "/" + page.count
                           textFormat: Text.PlainText
                           color: DesignTokens.textOn(FixedColors.violet48, ThemeService.isDarkMode); font.bold: true; font.pixelSize: Ui.sp(14) }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight + Ui.dp(40)
                    radius: Ui.dp(20)
                    gradient: Gradient {
                        GradientStop { position: 0; color: DesignTokens.primary }
                        GradientStop { position: 1; color: Qt.darker(DesignTokens.primary, 1.2) }
                    }
                    ColumnLayout {
                        id: header
                        anchors.centerIn: parent
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(10)
                        ClickableWord {
                            objectName: "quickWord"
                            Layout.fillWidth: true
                            word: wordPage.modelData.word
                            isRuzezon: false
                            color: "white"
                            textAlign: Text.AlignHCenter
                            font.pixelSize: Ui.sp(36)
                            font.bold: true
                            onTap: w => page.controller.openDictionary(w)
                        }
                        AudioPlayButton { Layout.alignment: Qt.AlignHCenter; size: Ui.dp(48)
                            gradientColors: ["white", "white"]; iconColor: DesignTokens.primary
                            onTapped: page.controller.speakWord(wordPage.modelData.wordId, wordPage.modelData.word) }
                        Text { objectName: "quickTranslation"; Layout.alignment: Qt.AlignHCenter
                               textFormat: Text.PlainText
                               visible: !page.hidden && wordPage.modelData.translation !== ""
                               text: wordPage.modelData.translation; color: Qt.rgba(1, 1, 1, 0.9); font.pixelSize: Ui.sp(20) }
                        Text { Layout.alignment: Qt.AlignHCenter; visible: wordPage.ruzezon && wordPage.modelData.pronunciation !== ""
                               textFormat: Text.PlainText
                               text: wordPage.modelData.pronunciation; color: "white"; font.family: "monospace"; font.pixelSize: Ui.sp(18) }
                        Rectangle {
                            Layout.fillWidth: true
                            visible: quickStress.shown
                            implicitHeight: quickStress.implicitHeight + Ui.dp(12)
                            radius: Ui.dp(10)
                            color: Qt.rgba(1, 1, 1, 0.15)
                            WordStressWidget {
                                id: quickStress
                                objectName: "quickWordStress"
                                y: Ui.dp(6)
                                width: parent.width
                                word: wordPage.ruzezon ? wordPage.modelData.word : ""
                                fontSize: 22
                                textColor: "white"
                                displayStyle: WordStressDisplayStyle.Minimal
                                alignment: Qt.AlignHCenter
                            }
                        }
                    }
                }
                Rectangle {
                    visible: !page.hidden
                    Layout.fillWidth: true
                    implicitHeight: basic.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(14); color: AppColor.themeCardColor
                    ColumnLayout {
                        id: basic
                        anchors { fill: parent; margins: Ui.dp(12) }
                        RowLayout { MaterialIcon { name: "info"; size: 18; color: DesignTokens.primaryText }
                                    Text { textFormat: Text.PlainText; text: "基本信息"; font.bold: true; color: AppColor.themeTextColor } }
                        RowLayout { visible: wordPage.modelData.partOfSpeech !== ""
                            Text { textFormat: Text.PlainText; Layout.preferredWidth: Ui.dp(60); text: "词性"; color: AppColor.themeSecondaryTextColor }
                            Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: wordPage.modelData.partOfSpeech; color: AppColor.themeTextColor; wrapMode: Text.Wrap } }
                        RowLayout { visible: wordPage.modelData.description !== ""
                            Text { textFormat: Text.PlainText; Layout.preferredWidth: Ui.dp(60); text: "解释"; color: AppColor.themeSecondaryTextColor }
                            Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: wordPage.modelData.description; color: AppColor.themeTextColor; wrapMode: Text.Wrap } }
                    }
                }
                Rectangle {
                    visible: wordPage.modelData.examples !== ""
                    Layout.fillWidth: true
                    implicitHeight: examples.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(14); color: AppColor.themeCardColor
                    ColumnLayout {
                        id: examples
                        anchors { fill: parent; margins: Ui.dp(12) }
                        RowLayout { MaterialIcon { name: "format_quote"; size: 18; color: DesignTokens.primaryText }
                                    Text { textFormat: Text.PlainText; text: "例句"; font.bold: true; color: AppColor.themeTextColor } }
                        RowLayout {
                            ClickableWord {
                                objectName: "quickExample"
                                Layout.fillWidth: true
                                word: wordPage.modelData.examples
                                font.italic: true
                                font.pixelSize: Ui.sp(16)
                                onTap: text => page.controller.openDictionary(text)
                            }
                            AudioPlayButton { size: Ui.dp(32); onTapped: page.controller.speakExample(wordPage.modelData.examples) }
                        }
                        Text { visible: !page.hidden && wordPage.modelData.exampleTranslation !== ""
                               textFormat: Text.PlainText
                               Layout.fillWidth: true; text: wordPage.modelData.exampleTranslation; font.pixelSize: Ui.sp(15)
                               color: AppColor.themeSecondaryTextColor; wrapMode: Text.Wrap }
                    }
                }
                Rectangle {
                    objectName: "quickTags"
                    visible: wordPage.modelData.tags.length > 0
                    Layout.fillWidth: true
                    implicitHeight: tagsColumn.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(14); color: AppColor.themeCardColor
                    ColumnLayout {
                        id: tagsColumn
                        anchors { fill: parent; margins: Ui.dp(12) }
                        RowLayout { MaterialIcon { name: "label"; size: 18; color: DesignTokens.primaryText }
                                    Text { textFormat: Text.PlainText; text: "标签"; font.bold: true; color: AppColor.themeTextColor } }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Ui.dp(8)
                            Repeater {
                                model: wordPage.modelData.tags
                                Rectangle { required property string modelData; radius: height / 2; color: Qt.alpha(DesignTokens.primary, 0.12)
                                    implicitWidth: tagText.implicitWidth + Ui.dp(16); implicitHeight: Ui.dp(22)
                                    Text { textFormat: Text.PlainText; id: tagText; anchors.centerIn: parent; text: parent.modelData; font.pixelSize: Ui.sp(12); color: DesignTokens.primaryText } }
                            }
                        }
                    }
                }
                // Ruzezon words only: their case relations, then their forms.
                CaseRelationSimpleWidget {
                    objectName: "quickCaseRelations"
                    Layout.fillWidth: true
                    word: wordPage.ruzezon ? wordPage.modelData.word : ""
                    partOfSpeech: wordPage.modelData.partOfSpeech
                    onWordTap: w => page.controller.openDictionary(w)
                }
                DeclensionWidget {
                    objectName: "quickDeclension"
                    Layout.fillWidth: true
                    visible: wordPage.ruzezon
                    word: wordPage.ruzezon ? wordPage.modelData.word : ""
                    onWordTap: w => page.controller.openDictionary(w)
                }
                Item { implicitHeight: Ui.dp(20) }
            }
        }
    }
}
