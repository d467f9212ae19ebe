import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// The word itself with its play button, and below it the meaning and a
// pronunciation tip, hidden until a tap on the card. The expanded flag is
// the card's own: made collapsed each time the details show, kept across
// questions while they stay shown. The play button's tap only plays.
Rectangle {
    id: card

    required property ListeningTrainingController controller
    property bool dark: ThemeService.isDarkMode
    property bool expanded: false

    readonly property var question: controller.currentQuestion
    readonly property string translation: question && question.translation ? question.translation : ""

    objectName: "wordDetailsCard"
    visible: question !== null && question !== undefined
    implicitHeight: visible ? column.implicitHeight + Ui.dp(32) : 0
    radius: Ui.dp(16)
    color: card.expanded ? DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.12 : 0.05) : "transparent"
    border.width: 1
    border.color: card.expanded ? DesignTokens.withOpacity(DesignTokens.primary, 0.3) : DesignTokens.getThemeBorderColor(card.dark)
    Behavior on implicitHeight { NumberAnimation { duration: Navigator.animated ? 300 : 0; easing.type: Easing.InOutQuad } }
    Behavior on color { ColorAnimation { duration: Navigator.animated ? 300 : 0; easing.type: Easing.InOutQuad } }

    function toggle() { card.expanded = !card.expanded }

    TapHandler {
        // Taps on the play button are its own.
        onTapped: eventPoint => {
            const at = play.mapFromItem(card, eventPoint.position)
            if (!play.contains(at))
                card.toggle()
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
        spacing: Ui.dp(12)

        Text {
            objectName: "wordDetailsText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.question ? card.question.text : ""
            textFormat: Text.PlainText
            color: DesignTokens.textOn(DesignTokens.primary, card.dark)
            font.pixelSize: Ui.sp(30)
            font.bold: true
            wrapMode: Text.Wrap
        }
        AudioPlayButton {
            id: play
            objectName: "wordDetailsPlay"
            Layout.alignment: Qt.AlignHCenter
            size: Ui.dp(56)
            icon: "volume_up"
            label: "点击播放"
            gradientColors: [DesignTokens.primary, DesignTokens.primary]
            onTapped: card.controller.playAudio()
        }
        TapArea {
            objectName: "wordDetailsHint"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: hintRow.implicitWidth + Ui.dp(24)
            implicitHeight: hintRow.implicitHeight + Ui.dp(12)
            ringRadius: height / 2
            onTapped: card.toggle()
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.2 : 0.1)
            }
            Row {
                id: hintRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.expanded ? "visibility" : "visibility_off"
                    size: 16
                    color: DesignTokens.iconOn(DesignTokens.primary, card.dark)
                }
                Text {
                    objectName: "wordDetailsHintText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.expanded ? "点击隐藏详情" : "点击展开详情"
                    textFormat: Text.PlainText
                    color: DesignTokens.textOn(DesignTokens.primary, card.dark)
                    font.pixelSize: Ui.sp(13)
                }
            }
        }

        // Cross-fades between the hidden placeholder and the details.
        Item {
            Layout.fillWidth: true
            implicitHeight: card.expanded ? details.implicitHeight : placeholder.implicitHeight
            Behavior on implicitHeight { NumberAnimation { duration: Navigator.animated ? 350 : 0; easing.type: Easing.InOutQuad } }
            clip: true

            Item {
                id: placeholder
                objectName: "wordDetailsPlaceholder"
                width: parent.width
                implicitHeight: Math.max(Ui.dp(80), placeholderText.implicitHeight + Ui.dp(16))
                visible: opacity > 0
                opacity: card.expanded ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: Navigator.animated ? 350 : 0 } }
                Text {
                    id: placeholderText
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "内容已隐藏 · 点击查看翻译与解释"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }

            Rectangle {
                id: details
                objectName: "wordDetailsContent"
                width: parent.width
                implicitHeight: detailColumn.implicitHeight + Ui.dp(28)
                visible: opacity > 0
                opacity: card.expanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Navigator.animated ? 350 : 0 } }
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(DesignTokens.primary, card.dark ? 0.1 : 0.04)
                border.width: 1
                border.color: DesignTokens.getThemeBorderColor(card.dark)
                ColumnLayout {
                    id: detailColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                    spacing: Ui.dp(8)
                    Text {
                        text: "中文释义"
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                        font.bold: true
                    }
                    Text {
                        objectName: "wordDetailsTranslation"
                        Layout.fillWidth: true
                        text: card.translation !== "" ? card.translation : "暂无翻译"
                        textFormat: Text.PlainText
                        color: DesignTokens.textOn(DesignTokens.primary, card.dark)
                        font.pixelSize: Ui.sp(17)
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: DesignTokens.getThemeBorderColor(card.dark)
                    }
                    Text {
                        text: "发音提示"
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(13)
                        font.bold: true
                    }
                    Text {
                        objectName: "wordDetailsTip"
                        Layout.fillWidth: true
                        text: "点击上方按钮可再次聆听发音，建议尝试跟读并锁定重音位置。"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(14)
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
