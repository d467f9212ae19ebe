import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.ListeningTraining

// Where the question is heard (the play button) or, when the learner spells
// from the meaning, read; or the word details once the learner opened them.
Rectangle {
    id: card

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode

    readonly property StudySettingsController settings: StudySettings.controller()
    readonly property bool byMeaning: settings !== null && settings.isListeningSpellingModeMeaning
    readonly property var question: controller.currentQuestion
    readonly property string translation: question && question.translation ? question.translation : ""

    objectName: "questionCard"
    implicitHeight: column.implicitHeight + Ui.dp(40)
    radius: Ui.dp(20)
    color: AppColor.themeCardColor
    border.width: 1
    border.color: DesignTokens.getThemeBorderColor(card.dark)

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
        spacing: Ui.dp(12)

        Loader {
            Layout.fillWidth: true
            sourceComponent: card.controller.showWordDetails ? detailsView : card.byMeaning ? meaningView : playView
        }

        TapArea {
            objectName: "questionDetailsToggle"
            Layout.alignment: Qt.AlignHCenter
            visible: !card.byMeaning
            implicitWidth: toggleRow.implicitWidth + Ui.dp(20)
            implicitHeight: Ui.dp(36)
            ringRadius: Ui.dp(8)
            onTapped: card.controller.toggleWordDetails()
            Row {
                id: toggleRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.controller.showWordDetails ? "visibility_off" : "visibility"
                    size: 18
                    color: DesignTokens.iconOn(DesignTokens.primary, card.dark)
                }
                Text {
                    objectName: "questionDetailsToggleText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.controller.showWordDetails ? "隐藏详情" : "查看详情"
                    textFormat: Text.PlainText
                    color: DesignTokens.textOn(DesignTokens.primary, card.dark)
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }

    Component {
        id: detailsView
        WordDetailsCard {
            controller: card.controller
            dark: card.dark
        }
    }

    Component {
        id: playView
        Item {
            implicitHeight: play.implicitHeight + Ui.dp(16)
            AudioPlayButton {
                id: play
                objectName: "questionPlayButton"
                anchors.centerIn: parent
                size: Ui.dp(56)
                icon: "volume_up"
                gradientColors: [DesignTokens.primary, DesignTokens.primary]
                onTapped: card.controller.playAudio()
            }
        }
    }

    Component {
        id: meaningView
        Rectangle {
            objectName: "questionMeaningPanel"
            implicitHeight: meaning.implicitHeight + Ui.dp(32)
            radius: Ui.dp(16)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.2 : 0.1) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.secondary, card.dark ? 0.2 : 0.1) }
            }
            ColumnLayout {
                id: meaning
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
                spacing: Ui.dp(10)
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: chip.implicitWidth + Ui.dp(20)
                    implicitHeight: chip.implicitHeight + Ui.dp(8)
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.3 : 0.15)
                    Row {
                        id: chip
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "translate"
                            size: 14
                            color: DesignTokens.iconOn(DesignTokens.primary, card.dark)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "看意思拼写"
                            textFormat: Text.PlainText
                            color: DesignTokens.textOn(DesignTokens.primary, card.dark)
                            font.pixelSize: Ui.sp(12)
                        }
                    }
                }
                Text {
                    objectName: "questionMeaning"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: card.translation !== "" ? card.translation : "暂无翻译"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(22)
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "questionMeaningHint"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: card.translation !== ""
                    text: "请根据中文意思拼写俄语单词"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    font.italic: true
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
