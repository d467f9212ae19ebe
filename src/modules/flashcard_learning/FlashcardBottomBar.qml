import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.FlashcardLearning

// The narrow layout's bottom bar: "不认识", "上一张" and "认识" on frosted
// glass; a button that does nothing now is grey and takes no taps. A
// desktop window has no system inset below it.
FrostedGlass {
    id: bar

    required property FlashcardController controller
    readonly property real radiusTop: Ui.dp(32)

    radius: radiusTop
    blur: 10
    padding: 0
    implicitHeight: buttons.implicitHeight + Ui.dp(24) + radiusTop
    // The lower corners lie past the window's edge: only the upper ones show.
    anchors.bottomMargin: -radiusTop

    RowLayout {
        id: buttons
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Ui.dp(12) }
        anchors.leftMargin: Ui.dp(24)
        anchors.rightMargin: Ui.dp(24)
        spacing: Ui.dp(16)

        NavButton {
            objectName: "navUnknown"
            label: "不认识"
            icon: "close"
            tint: FixedColors.red52
            active: !bar.controller.isCompleted
            onTapped: bar.controller.handleSwipeLeft()
        }
        NavButton {
            objectName: "navPrevious"
            label: "上一张"
            icon: "undo"
            tint: FixedColors.orange67
            active: bar.controller.currentIndex >= 1
            onTapped: bar.controller.goToPreviousCard()
        }
        NavButton {
            objectName: "navKnown"
            label: "认识"
            icon: "check"
            tint: FixedColors.green57
            active: !bar.controller.isCompleted
            onTapped: bar.controller.handleSwipeRight()
        }
    }

    component NavButton: TapArea {
        id: button
        property string label
        property string icon
        property color tint
        property bool active: true
        readonly property color shown: active ? DesignTokens.readable(tint, DesignTokens.tones.card, 4.5)
                                              : DesignTokens.tones.textFaint
        Layout.fillWidth: true
        implicitHeight: navColumn.implicitHeight + Ui.dp(16)
        enabled: active
        ringRadius: Ui.dp(16)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(16)
            gradient: Gradient {
                GradientStop { position: 0; color: DesignTokens.withOpacity(button.tint, button.active ? 0.14 : 0) }
                GradientStop { position: 1; color: DesignTokens.withOpacity(button.tint, button.active ? 0.05 : 0) }
            }
            border.width: 1
            border.color: button.active ? DesignTokens.withOpacity(button.tint, 0.5) : DesignTokens.withOpacity(DesignTokens.tones.textFaint, 0.3)
        }
        ColumnLayout {
            id: navColumn
            anchors.centerIn: parent
            spacing: Ui.dp(4)
            MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: button.icon; size: 22; color: button.shown }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: button.label
                textFormat: Text.PlainText
                color: button.shown
                font.pixelSize: Ui.sp(13)
                font.bold: true
            }
        }
    }
}
