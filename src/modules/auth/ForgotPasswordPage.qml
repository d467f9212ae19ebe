import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Auth

// Password reset: a code mailed to the address, then the new password.
Page {
    id: page

    readonly property ForgotPasswordController controller: Registry.find("ForgotPasswordController")
    readonly property real columnWidth: ScreenUtils.isDesktop ? Math.min(width, Ui.dp(500))
                                       : ScreenUtils.isTablet ? Math.min(width, Ui.dp(450)) : width
    readonly property real margin: ScreenUtils.isPhone ? Ui.dp(24) : Ui.dp(32)

    objectName: "forgotPasswordPage"
    background: AppBackground {}

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + Ui.dp(48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: (page.width - page.columnWidth) / 2 + page.margin
            y: Ui.dp(24)
            width: page.columnWidth - 2 * page.margin
            spacing: Ui.dp(24)

            AccountTopBar {
                Layout.fillWidth: true
                title: "找回密码"
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: card.implicitHeight + Ui.dp(56)
                radius: Ui.dp(24)
                color: DesignTokens.withOpacity(AppColor.themeCardColor, ThemeService.isDarkMode ? 0.9 : 0.95)
                border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.4)

                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: Ui.dp(28)
                    spacing: Ui.dp(18)

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: Ui.dp(80)
                        implicitHeight: Ui.dp(80)
                        radius: width / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)

                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "lock_reset"
                            size: Ui.dp(40)
                            color: DesignTokens.primaryText
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "重置密码"
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.dp(24)
                        font.bold: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "请输入您的注册邮箱，我们将向您发送验证码以重置密码"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.dp(14)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }

                    AccountField {
                        Layout.fillWidth: true
                        label: "电子邮箱"
                        hint: "请输入您的注册邮箱"
                        icon: "mail_outline"
                        inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        fieldObjectName: "forgotEmailField"
                        text: page.controller.email
                        onEdited: text => page.controller.email = text
                    }
                    AccountButton {
                        objectName: "forgotSendCodeButton"
                        Layout.fillWidth: true
                        text: page.controller.countdownText
                        loading: page.controller.isLoading
                        active: !page.controller.isLoading && page.controller.countdown === 0
                        onClicked: page.controller.sendCode()
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "forgotCountdownLine"
                        Layout.alignment: Qt.AlignHCenter
                        visible: page.controller.countdown !== 0
                        text: page.controller.countdown + "秒后可重新发送"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.dp(12)
                    }

                    ColumnLayout {
                        objectName: "forgotCodeSection"
                        Layout.fillWidth: true
                        visible: page.controller.isCodeSent
                        spacing: Ui.dp(18)

                        Rectangle { Layout.fillWidth: true; height: 1; color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.6) }
                        AccountField {
                            Layout.fillWidth: true
                            label: "验证码"
                            hint: "请输入验证码"
                            icon: "verified_user"
                            inputHints: Qt.ImhDigitsOnly
                            fieldObjectName: "forgotCodeField"
                            text: page.controller.code
                            onEdited: text => page.controller.code = text
                        }
                        AccountField {
                            Layout.fillWidth: true
                            label: "新密码"
                            hint: "请设置新密码 (至少6位)"
                            icon: "lock_outline"
                            secret: true
                            eye: false
                            fieldObjectName: "forgotPasswordField"
                            text: page.controller.newPassword
                            onEdited: text => page.controller.newPassword = text
                        }
                        AccountButton {
                            objectName: "forgotSubmitButton"
                            Layout.fillWidth: true
                            text: "重置密码"
                            loading: page.controller.isLoading
                            active: !page.controller.isLoading
                            onClicked: page.controller.submitModifyPassword()
                        }
                    }
                }
            }
        }
    }
}
