import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Auth

// Registration: nickname, e-mail with a mailed code, the password twice, an
// optional avatar and an optional invitation code.
Page {
    id: page

    readonly property RegisterController controller: Registry.find("RegisterController")
    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property real columnWidth: ScreenUtils.isDesktop ? Math.min(width, Ui.dp(600))
                                       : ScreenUtils.isTablet ? Math.min(width, Ui.dp(500)) : width
    readonly property real margin: ScreenUtils.isDesktop ? Ui.dp(48) : ScreenUtils.isTablet ? Ui.dp(32) : Ui.dp(24)
    readonly property real fieldHeight: large ? Ui.dp(56) : Ui.dp(52)

    objectName: "registerPage"
    background: AppBackground {}
    Keys.forwardTo: [scroller]

    Connections {
        target: page.controller
        function onAvatarPickRequested() { avatarDialog.open() }
    }

    FileDialog {
        id: avatarDialog
        title: "选择头像"
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.webp *.bmp *.gif)"]
        onAccepted: page.controller.avatarPicked(selectedFile)
    }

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
            spacing: page.large ? Ui.dp(24) : Ui.dp(18)

            AccountTopBar {
                Layout.fillWidth: true
                question: "已有账号？"
                linkText: "立即登录"
                linkObjectName: "registerLoginLink"
                onLinkClicked: Navigator.toNamed("/login")
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Ui.dp(10)

                AccountLogo {
                    Layout.alignment: Qt.AlignHCenter
                    side: page.large ? Ui.dp(72) : Ui.dp(56)
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: "创建账号"
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.dp(page.large ? 28 : 24)
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    visible: page.large
                    text: "开始您的俄语学习之旅"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.dp(14)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: form.implicitHeight + Ui.dp(48)
                radius: Ui.dp(24)
                color: DesignTokens.withOpacity(AppColor.themeCardColor, ThemeService.isDarkMode ? 0.9 : 0.95)
                border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.4)

                ColumnLayout {
                    id: form
                    anchors.fill: parent
                    anchors.margins: Ui.dp(24)
                    spacing: page.large ? Ui.dp(20) : Ui.dp(16)

                    RowLayout {
                        spacing: Ui.dp(6)
                        Text {
                            textFormat: Text.PlainText
                            text: "头像"
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.dp(13)
                            font.weight: Font.DemiBold
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: "可选"
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.dp(11)
                        }
                    }
                    Item {
                        objectName: "registerAvatar"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: Ui.dp(88)
                        implicitHeight: Ui.dp(88)

                        DefaultAvatarWidget {
                            visible: page.controller.avatarPath === ""
                            nickname: page.controller.nickname
                            size: Ui.dp(88)
                        }
                        RoundedImage {
                            anchors.fill: parent
                            visible: page.controller.avatarPath !== ""
                            radius: width / 2
                            source: page.controller.avatarPath !== "" ? "file://" + page.controller.avatarPath : ""
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: page.controller.avatarPath !== "" ? 3 : 1.5
                            border.color: DesignTokens.withOpacity(DesignTokens.primary,
                                                                   page.controller.avatarPath !== "" ? 0.8 : 0.3)
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: Ui.dp(26)
                            height: Ui.dp(26)
                            radius: width / 2
                            color: DesignTokens.primary

                            MaterialIcon {
                                anchors.centerIn: parent
                                name: "photo_camera"
                                size: Ui.dp(14)
                                color: "white"
                            }
                        }
                        TapArea {
                            objectName: "registerAvatarTap"
                            anchors.fill: parent
                            ringRadius: width / 2
                            onTapped: page.controller.pickAvatarFromGallery()
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Ui.dp(12)

                        SmallLink {
                            icon: "image"
                            text: "选择图片"
                            onClicked: page.controller.pickAvatarFromGallery()
                        }
                        SmallLink {
                            objectName: "registerClearAvatar"
                            visible: page.controller.avatarPath !== ""
                            icon: "delete"
                            text: "清除"
                            tint: FixedColors.red52
                            onClicked: page.controller.clearAvatar()
                        }
                    }

                    AccountField {
                        Layout.fillWidth: true
                        boxHeight: page.fieldHeight
                        label: "昵称"
                        hint: "请输入您的昵称"
                        fieldObjectName: "registerNicknameField"
                        text: page.controller.nickname
                        onEdited: text => page.controller.nickname = text
                    }
                    AccountField {
                        Layout.fillWidth: true
                        boxHeight: page.fieldHeight
                        label: "邮箱"
                        input: EmailAutocompleteField {
                            objectName: "registerEmailField"
                            hintText: "请输入您的真实邮箱"
                            text: page.controller.email
                            onTextChanged: page.controller.email = text
                        }
                    }
                    AccountField {
                        Layout.fillWidth: true
                        boxHeight: page.fieldHeight
                        label: "密码"
                        hint: "请设置密码 (至少6位)"
                        fieldObjectName: "registerPasswordField"
                        secret: true
                        revealed: page.controller.isPasswordVisible
                        text: page.controller.password
                        onEdited: text => page.controller.password = text
                        onRevealToggled: page.controller.togglePasswordVisibility()
                    }
                    AccountField {
                        Layout.fillWidth: true
                        boxHeight: page.fieldHeight
                        label: "确认密码"
                        hint: "请再次输入密码"
                        fieldObjectName: "registerConfirmField"
                        secret: true
                        revealed: page.controller.isConfirmPasswordVisible
                        text: page.controller.confirmPassword
                        onEdited: text => page.controller.confirmPassword = text
                        onRevealToggled: page.controller.toggleConfirmPasswordVisibility()
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(12)

                        AccountField {
                            Layout.fillWidth: true
                            boxHeight: page.fieldHeight
                            label: "验证码"
                            hint: "请输入邮箱验证码"
                            fieldObjectName: "registerCodeField"
                            text: page.controller.code
                            onEdited: text => page.controller.code = text
                        }
                        AccountButton {
                            objectName: "registerSendCodeButton"
                            Layout.alignment: Qt.AlignBottom
                            Layout.bottomMargin: (page.fieldHeight - height) / 2
                            Layout.preferredWidth: Ui.dp(120)
                            implicitHeight: page.large ? Ui.dp(48) : Ui.dp(44)
                            textSize: 14
                            text: page.controller.countdownText
                            loading: page.controller.isSendingCode
                            active: page.controller.canSendCode
                            onClicked: page.controller.sendCode()
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        sourceComponent: page.controller.isInvitationCodeVisible ? inviteOpen : inviteClosed
                    }
                }
            }

            AccountAgreementRow {
                textSize: 12
                agreed: page.controller.isAgreed
                onToggled: page.controller.toggleAgreement()
                onUserAgreementClicked: page.controller.openUserAgreement()
                onPrivacyPolicyClicked: page.controller.openPrivacyPolicy()
            }
            AccountButton {
                objectName: "registerSubmitButton"
                Layout.fillWidth: true
                implicitHeight: page.large ? Ui.dp(56) : Ui.dp(50)
                textSize: page.large ? 18 : 16
                text: "立即注册"
                loading: page.controller.isLoading
                onClicked: page.controller.submit()
            }
        }
    }

    Component {
        id: inviteClosed

        SmallLink {
            objectName: "registerInviteToggle"
            icon: "add_circle_outline"
            text: "我有邀请码 (选填)"
            onClicked: page.controller.toggleInvitationCodeVisibility()
        }
    }
    Component {
        id: inviteOpen

        ColumnLayout {
            spacing: Ui.dp(8)

            AccountField {
                Layout.fillWidth: true
                boxHeight: page.fieldHeight
                label: "邀请码 (选填)"
                hint: "填写邀请码，双方各得学习奖励"
                fieldObjectName: "registerInviteField"
                text: page.controller.inviteCode
                onEdited: text => page.controller.inviteCode = text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(6)

                MaterialIcon {
                    name: "card_giftcard"
                    size: Ui.dp(16)
                    color: DesignTokens.primaryText
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "您和邀请人都将获得奖励"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.dp(12)
                }
                SmallLink {
                    text: "收起"
                    onClicked: page.controller.toggleInvitationCodeVisibility()
                }
            }
        }
    }

    component SmallLink: Item {
        id: link

        property string icon
        property string text
        property color tint: DesignTokens.primary

        signal clicked()

        implicitWidth: linkRow.implicitWidth
        implicitHeight: linkRow.implicitHeight

        Row {
            id: linkRow
            spacing: Ui.dp(4)

            MaterialIcon {
                visible: link.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: link.icon
                size: Ui.dp(18)
                color: DesignTokens.iconOn(link.tint, ThemeService.isDarkMode)
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: link.text
                color: DesignTokens.textOn(link.tint, ThemeService.isDarkMode)
                font.pixelSize: Ui.dp(13)
            }
        }
        TapArea {
            anchors.fill: parent
            anchors.margins: -Ui.dp(4)
            ringRadius: Ui.dp(4)
            onTapped: link.clicked()
        }
    }

    KeyScroller {
        id: scroller
        flickable: flick
    }
}
