import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Account

// The e-mail change: the address now bound, the new one with its mailed
// code, the current password (not for an account bound to WeChat or Apple),
// an optional new password and the tip. The checks run on "确认修改", and on
// Enter in any field; the new address takes the keyboard when the page opens.
Page {
    id: page

    readonly property ChangeEmailController controller: Registry.find("ChangeEmailController")
    readonly property bool thirdParty: controller !== null && controller.isThirdPartyLogin

    objectName: "changeEmailPage"
    background: null
    header: UnifiedAppBar { title: "修改邮箱" }
    Keys.forwardTo: [scroller]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: card.height + Ui.dp(40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card
            x: (flick.width - width) / 2
            y: Ui.dp(16)
            width: ScreenUtils.isDesktop ? Math.min(flick.width - Ui.dp(32), Ui.dp(600)) : flick.width - Ui.dp(32)
            height: form.implicitHeight + Ui.dp(48)
            radius: Ui.dp(20)
            color: DesignTokens.withOpacity(AppColor.themeCardColor, ThemeService.isDarkMode ? 0.9 : 0.95)
            border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.4)

            ColumnLayout {
                id: form
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
                spacing: Ui.dp(18)
                enabled: page.controller !== null

                RowLayout {
                    spacing: Ui.dp(14)

                    Rectangle {
                        implicitWidth: Ui.dp(48)
                        implicitHeight: Ui.dp(48)
                        radius: width / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)

                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "mail"
                            size: 24
                            color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)

                        Text {
                            text: "当前绑定邮箱"
                            textFormat: Text.PlainText
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                        Text {
                            objectName: "currentEmailText"
                            width: parent.width
                            text: page.controller && page.controller.currentEmail !== "" ? page.controller.currentEmail : "未绑定"
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(18)
                            font.bold: true
                            elide: Text.ElideMiddle
                        }
                    }
                }

                AccountField {
                    id: newEmail
                    Layout.fillWidth: true
                    label: "新邮箱地址"
                    hint: "请输入新邮箱地址"
                    icon: "mail_outline"
                    inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    fieldObjectName: "newEmailField"
                    text: page.controller ? page.controller.newEmail : ""
                    onEdited: text => page.controller.newEmail = text
                    onSubmitted: page.controller.submit()
                    onEditorChanged: if (editor) Qt.callLater(() => { if (newEmail.editor) newEmail.editor.forceActiveFocus() })
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Ui.dp(12)

                    AccountField {
                        Layout.fillWidth: true
                        label: "验证码"
                        hint: "请输入验证码"
                        icon: "verified_user"
                        inputHints: Qt.ImhDigitsOnly
                        maximumLength: 6
                        fieldObjectName: "emailCodeField"
                        text: page.controller ? page.controller.code : ""
                        onEdited: text => page.controller.code = text
                        onSubmitted: page.controller.submit()
                    }
                    AccountButton {
                        objectName: "emailSendCodeButton"
                        Layout.alignment: Qt.AlignBottom
                        Layout.bottomMargin: Ui.dp(6)
                        Layout.preferredWidth: Ui.dp(120)
                        implicitHeight: Ui.dp(44)
                        textSize: 14
                        text: page.controller ? page.controller.countdownText : ""
                        loading: page.controller !== null && page.controller.isSending
                        active: page.controller !== null && !page.controller.isSending && page.controller.countdown < 1
                        onClicked: page.controller.sendCode()
                    }
                }
                AccountField {
                    Layout.fillWidth: true
                    visible: !page.thirdParty
                    label: "当前密码"
                    hint: "验证身份需输入当前密码"
                    icon: "lock_outline"
                    secret: true
                    fieldObjectName: "currentPasswordField"
                    revealed: page.controller !== null && page.controller.isPasswordVisible
                    text: page.controller ? page.controller.password : ""
                    onEdited: text => page.controller.password = text
                    onSubmitted: page.controller.submit()
                    onRevealToggled: page.controller.togglePasswordVisibility()
                }
                AccountField {
                    Layout.fillWidth: true
                    label: page.thirdParty ? "设置密码 (推荐)" : "新密码 (可选)"
                    hint: page.thirdParty ? "设置密码以便使用邮箱登录" : "如需修改密码请在此输入"
                    icon: "lock_reset"
                    secret: true
                    fieldObjectName: "newPasswordField"
                    revealed: page.controller !== null && page.controller.isNewPasswordVisible
                    text: page.controller ? page.controller.newPassword : ""
                    onEdited: text => page.controller.newPassword = text
                    onRevealToggled: page.controller.toggleNewPasswordVisibility()
                    onSubmitted: page.controller.submit()
                }
                AccountButton {
                    objectName: "changeEmailSubmitButton"
                    Layout.fillWidth: true
                    text: "确认修改"
                    loading: page.controller !== null && page.controller.isSubmitting
                    active: page.controller !== null && !page.controller.isSubmitting
                    onClicked: page.controller.submit()
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: tip.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)

                    RowLayout {
                        id: tip
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                        spacing: Ui.dp(8)

                        MaterialIcon {
                            Layout.alignment: Qt.AlignTop
                            name: "info_outline"
                            size: 18
                            color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode)
                        }
                        Text {
                            objectName: "changeEmailTip"
                            Layout.fillWidth: true
                            text: page.thirdParty ? "修改邮箱后可使用邮箱登录。建议设置密码以便后续登录。验证码将发送至新邮箱。"
                                                  : "为保障账号安全，需验证当前密码。验证码将发送至新邮箱。"
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(13)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
    KeyScroller {
        id: scroller
        flickable: flick
    }

    CustomLoading {
        anchors.centerIn: parent
        visible: page.controller !== null && page.controller.isSubmitting
    }
}
