import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The bar under a sideways pager: "上一个" and "下一个" (Tab stops, off at
// the ends) around the position "3/20". The owner carries the moves out.
Item {
    id: bar

    property string position
    property bool canGoBack
    property bool canGoOn

    signal previous()
    signal next()

    implicitHeight: Ui.dp(64)

    Rectangle {
        anchors.fill: parent
        anchors.margins: Ui.dp(8)
        radius: Ui.dp(16)
        color: DesignTokens.withOpacity(AppColor.themeCardColor, 0.95)
        border.color: AppColor.themeBorderColor

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Ui.dp(8)
            anchors.rightMargin: Ui.dp(8)
            spacing: Ui.dp(8)

            Step {
                objectName: bar.objectName + "Previous"
                icon: "chevron_left"
                label: "上一个"
                active: bar.canGoBack
                onTapped: bar.previous()
            }
            Text {
                objectName: bar.objectName + "Position"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: bar.position
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
            Step {
                objectName: bar.objectName + "Next"
                icon: "chevron_right"
                label: "下一个"
                trailing: true
                active: bar.canGoOn
                onTapped: bar.next()
            }
        }
    }

    component Step: Rectangle {
        id: step

        property string icon
        property string label
        property bool active
        property bool trailing

        signal tapped()

        implicitWidth: row.implicitWidth + Ui.dp(24)
        implicitHeight: Ui.dp(40)
        radius: Ui.dp(12)
        color: active ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : "transparent"
        opacity: active ? 1 : 0.5

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Ui.dp(2)
            layoutDirection: step.trailing ? Qt.RightToLeft : Qt.LeftToRight

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: step.icon
                size: 20
                color: step.active ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: step.label
                color: step.active ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                font.bold: true
            }
        }
        TapArea {
            objectName: step.objectName + "Tap"
            anchors.fill: parent
            // Off at the ends, yet kept in the chain: a focused button must not
            // leave it when its press reaches the end.
            ringRadius: step.radius
            onTapped: if (step.active) step.tapped()
        }
    }
}
