import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Auth

// Sign-in with e-mail and password or with Apple; links to registration
// and the password reset. Every control is a Tab stop; Enter in a field signs in.
Page {
    id: page

    readonly property LoginController controller: Registry.find("LoginController")
    readonly property real columnWidth: ScreenUtils.isDesktop ? Math.min(width, Ui.dp(500))
                                       : ScreenUtils.isTablet ? Math.min(width, Ui.dp(450)) : width
    readonly property real margin: ScreenUtils.isPhone ? Ui.dp(24) : Ui.dp(32)

    objectName: "loginPage"
    background: AppBackground {}
    Keys.forwardTo: [scroller]

    Flickable {
        id: flick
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
                question: "没有账号? "
                linkText: "立即注册"
                linkObjectName: "loginRegisterLink"
                onLinkClicked: Navigator.toNamed("/register")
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

                    AccountLogo {
                        Layout.alignment: Qt.AlignHCenter
                        side: Ui.dp(64)
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "欢迎回来"
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.dp(26)
                        font.bold: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "登录以继续您的学习之旅"
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.dp(14)
                    }

                    AccountField {
                        Layout.fillWidth: true
                        label: "邮箱"
                        input: EmailAutocompleteField {
                            objectName: "loginEmailField"
                            hintText: "请输入您的邮箱"
                            text: page.controller.email
                            onTextChanged: page.controller.email = text
                            onSubmitted: page.controller.login()
                        }
                    }
                    AccountField {
                        Layout.fillWidth: true
                        label: "密码"
                        hint: "请输入您的密码"
                        fieldObjectName: "loginPasswordField"
                        secret: true
                        revealed: page.controller.isPasswordVisible
                        text: page.controller.password
                        onEdited: text => page.controller.password = text
                        onRevealToggled: page.controller.togglePasswordVisibility()
                        onSubmitted: page.controller.login()
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "loginForgotLink"
                        Layout.alignment: Qt.AlignRight
                        text: "忘记密码?"
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.dp(13)

                        TapArea {
                            objectName: "loginForgotLinkTap"
                            anchors.fill: parent
                            anchors.margins: -Ui.dp(4)
                            ringRadius: Ui.dp(4)
                            onTapped: Navigator.toNamed("/retrievePw")
                        }
                    }
                    AccountAgreementRow {
                        agreed: page.controller.isAgreed
                        onToggled: page.controller.toggleAgreement()
                        onUserAgreementClicked: page.controller.openUserAgreement()
                        onPrivacyPolicyClicked: page.controller.openPrivacyPolicy()
                    }
                    AccountButton {
                        objectName: "loginButton"
                        Layout.fillWidth: true
                        text: "立即登录"
                        loading: page.controller.isLoading
                        onClicked: page.controller.login()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(12)

                Rectangle { Layout.fillWidth: true; height: 1; color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.6) }
                Text {
                    textFormat: Text.PlainText
                    text: "其他登录方式"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.dp(12)
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.6) }
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: Ui.dp(64)

                BoxShadow {
                    anchors.fill: appleButton
                    radius: width / 2
                    blurRadius: Ui.dp(12)
                    offsetY: Ui.dp(4)
                    color: Qt.rgba(0, 0, 0, 0.08)
                }
                Rectangle {
                    id: appleButton
                    objectName: "loginAppleButton"
                    anchors.centerIn: parent
                    width: Ui.dp(56)
                    height: Ui.dp(56)
                    radius: width / 2
                    color: DesignTokens.tones.avatarFill
                    border.color: AppColor.themeBorderColor

                    // The font has no Apple logo: its initial stands in.
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "A"
                        color: DesignTokens.tones.textContrast
                        font.pixelSize: Ui.dp(26)
                        font.bold: true
                    }
                    TapArea {
                        objectName: "loginAppleButtonTap"
                        anchors.fill: parent
                        ringRadius: width / 2
                        onTapped: page.controller.appleLogin()
                    }
                }
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: flick
    }
}
