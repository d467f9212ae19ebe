import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Mine

// The invitation to sign in that takes the user card's place while signed
// out. From 720 of width the two buttons stand at the right of the texts,
// else below them at the card's full width.
GlassCard {
    id: card

    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property bool wide: MineViews.isWideLoginCard(width)
    readonly property real buttonWidth: large ? Ui.dp(150) : Ui.dp(132)

    objectName: "loginCtaCard"
    padding: large ? Ui.dp(22) : Ui.dp(18)
    spacing: large ? Ui.dp(16) : Ui.dp(14)

    component CtaButton: Rectangle {
        id: ctaButton
        required property string label
        required property bool filled
        signal tapped()

        implicitHeight: card.large ? Ui.dp(44) : Ui.dp(40)
        radius: height / 2
        color: filled ? DesignTokens.primary : "transparent"
        border.width: filled ? 0 : 1.5
        border.color: DesignTokens.primaryText

        Text {
            anchors.centerIn: parent
            text: ctaButton.label
            textFormat: Text.PlainText
            color: ctaButton.filled ? "white" : DesignTokens.primaryText
            font.pixelSize: card.large ? Ui.sp(15) : Ui.sp(14)
            font.bold: true
        }
        TapArea {
            objectName: ctaButton.objectName + "Tap"
            anchors.fill: parent
            ringRadius: ctaButton.radius
            Accessible.name: ctaButton.label
            onTapped: ctaButton.tapped()
        }
    }

    component Buttons: ColumnLayout {
        id: buttons
        spacing: Ui.dp(10)
        CtaButton {
            objectName: buttons.objectName + "Login"
            Layout.fillWidth: true
            label: "一键登录"
            filled: true
            onTapped: Navigator.toNamed("/login")
        }
        CtaButton {
            objectName: buttons.objectName + "Register"
            Layout.fillWidth: true
            label: "新用户注册"
            filled: false
            onTapped: Navigator.toNamed("/register")
        }
    }

    RowLayout {
        width: parent.width
        spacing: card.large ? Ui.dp(16) : Ui.dp(12)

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: card.large ? Ui.dp(60) : Ui.dp(52)
            implicitHeight: implicitWidth
            radius: Ui.dp(16)
            color: DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.25 : 0.12)
            MaterialIcon {
                anchors.centerIn: parent
                name: "person_add"
                size: card.large ? 30 : 26
                color: DesignTokens.primaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Ui.dp(6)
            Text {
                objectName: "loginCtaTitle"
                Layout.fillWidth: true
                text: "登录以解锁完整体验"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppColor.themeTextColor
                font.pixelSize: card.large ? Ui.sp(19) : Ui.sp(17)
                font.weight: Font.Black
            }
            Text {
                Layout.fillWidth: true
                text: "同步学习进度 · 智能复习曲线 "
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: card.large ? Ui.sp(14) : Ui.sp(13)
            }
        }
        Buttons {
            objectName: "loginCtaSideButtons"
            visible: card.wide
            Layout.preferredWidth: card.buttonWidth
            Layout.alignment: Qt.AlignVCenter
        }
    }
    Buttons {
        objectName: "loginCtaStackedButtons"
        visible: !card.wide
        width: parent.width
    }
}
