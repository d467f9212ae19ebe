import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The head of the my-word-books page: the bookmark tile, "我的词书" and its
// line, and the add tile, the only part that takes a tap.
Rectangle {
    id: header

    signal addPressed()

    implicitHeight: row.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.primary, 0.12) }
        GradientStop { position: 1; color: DesignTokens.withOpacity(DesignTokens.secondary, 0.08) }
    }
    border.width: 1
    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
        spacing: Ui.dp(14)
        Rectangle {
            implicitWidth: Ui.dp(48)
            implicitHeight: Ui.dp(48)
            radius: Ui.dp(12)
            color: ThemeService.primaryColor
            MaterialIcon { anchors.centerIn: parent; name: "bookmark"; size: 26; color: "white" }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(2)
            Text {
                text: "我的词书"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.bold: true
            }
            Text {
                Layout.fillWidth: true
                text: "管理您的个人词书集合"
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
                elide: Text.ElideRight
            }
        }
        Rectangle {
            objectName: "headerAddButton"
            implicitWidth: Ui.dp(40)
            implicitHeight: Ui.dp(40)
            radius: Ui.dp(10)
            color: DesignTokens.withOpacity(ThemeService.primaryColor, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: "add"; size: 22; color: DesignTokens.iconOn(ThemeService.primaryColor, ThemeService.isDarkMode) }
            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                Accessible.name: "创建词书"
                onTapped: header.addPressed()
            }
        }
    }
}
