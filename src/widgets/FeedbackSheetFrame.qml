import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The shape the two feedback sheets share: the rounded top with its handle,
// an icon tile and title, a scrolling body, and the full-width submit button
// that shows a ring while the feedback is sent.
Item {
    id: frame

    default property alias body: userBody.data
    property color accent
    property string icon
    property string title
    property string subtitle
    property string submitLabel
    property bool canSubmit: false
    property bool submitting: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color textColor: DesignTokens.tones.textHeading
    // The accent as a face under white text.
    readonly property color solidAccent: DesignTokens.readable(accent, "white", 4.5)
    readonly property real keyboardHeight: Qt.inputMethod.keyboardRectangle.height

    signal submitClicked()

    implicitWidth: Ui.dp(480)
    implicitHeight: header.implicitHeight + bodyColumn.implicitHeight + bottomSpace.height

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(24)
        color: DesignTokens.tones.card
        // Square lower corners.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(24)
            color: parent.color
        }
    }

    ColumnLayout {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.dp(12)
            Layout.bottomMargin: Ui.dp(8)
            implicitWidth: Ui.dp(40)
            implicitHeight: Ui.dp(4)
            radius: Ui.dp(2)
            color: DesignTokens.tones.handle
        }
        RowLayout {
            Layout.leftMargin: Ui.dp(24)
            Layout.rightMargin: Ui.dp(24)
            Layout.bottomMargin: Ui.dp(16)
            spacing: Ui.dp(12)

            Rectangle {
                implicitWidth: Ui.dp(22) + Ui.dp(16)
                implicitHeight: implicitWidth
                radius: Ui.dp(8)
                color: DesignTokens.withOpacity(frame.accent, 0.15)
                MaterialIcon { anchors.centerIn: parent; name: frame.icon; size: 22
                               color: DesignTokens.readable(frame.accent, Qt.tint(DesignTokens.tones.card, DesignTokens.withOpacity(frame.accent, 0.15)), 3) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text {
                    objectName: "feedbackSheetTitle"
                    text: frame.title
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(20)
                    font.weight: Font.Bold
                    color: frame.textColor
                }
                Text {
                    visible: frame.subtitle !== ""
                    text: frame.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(12)
                    color: DesignTokens.tones.textMuted
                }
            }
        }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        anchors.bottomMargin: bottomSpace.height
        contentHeight: bodyColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: bodyColumn
            x: Ui.dp(24)
            width: scroller.width - 2 * Ui.dp(24)
            spacing: Ui.dp(20)

            ColumnLayout {
                id: userBody
                Layout.fillWidth: true
                spacing: Ui.dp(20)
            }
            Button {
                id: submit
                objectName: "feedbackSubmit"
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(4)
                Layout.bottomMargin: Ui.dp(12)
                enabled: frame.canSubmit
                topPadding: Ui.dp(16)
                bottomPadding: Ui.dp(16)
                onClicked: frame.submitClicked()

                background: Rectangle {
                    radius: Ui.dp(12)
                    color: !submit.enabled && !frame.submitting ? DesignTokens.tones.chip
                                                                 : submit.down ? Qt.darker(frame.solidAccent, 1.1) : frame.solidAccent
                }
                contentItem: Item {
                    implicitHeight: Math.max(label.implicitHeight, Ui.dp(20))
                    Text {
                        id: label
                        anchors.centerIn: parent
                        visible: !frame.submitting
                        text: frame.submitLabel
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(16)
                        font.weight: Font.Bold
                        // Greyed, the label still says what it will do.
                        color: submit.enabled ? "white" : DesignTokens.tones.textMuted
                    }
                    ProgressRing {
                        objectName: "feedbackSubmitRing"
                        anchors.centerIn: parent
                        visible: frame.submitting
                        width: Ui.dp(20)
                        height: Ui.dp(20)
                        strokeWidth: Ui.dp(2)
                        color: "white"
                        trackColor: "transparent"
                    }
                }
            }
        }
    }

    Item {
        id: bottomSpace
        anchors.bottom: parent.bottom
        height: frame.keyboardHeight > 0 ? frame.keyboardHeight : Ui.dp(24)
    }
}
