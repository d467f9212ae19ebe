import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Account

// The profile editor: the avatar, name, gender, phone and e-mail, the
// read-only account details with their copy dialogs, and the reset. A phone
// window shows one card; from 600 wide two cards side by side (3 : 2, at
// most 1000 wide). The fields show the controller's texts, so a switch of
// layout keeps what was typed. Ctrl+S saves.
Page {
    id: page

    readonly property ProfileEditController controller: Registry.find("ProfileEditController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool tablet: ScreenUtils.isLargeScreen
    readonly property var profile: controller ? controller.originalProfile : null
    readonly property color textColor: AppColor.themeTextColor
    readonly property color secondaryText: AppColor.themeSecondaryTextColor
    readonly property color primaryInk: DesignTokens.textOn(DesignTokens.primary, dark)
    readonly property color danger: FixedColors.red53
    readonly property real gap: Ui.dp(16)

    function copyDialog(label, value) {
        Navigator.showDialog(Qt.resolvedUrl("ProfileCopyDialog.qml"), {label: label, value: value})
    }
    function changeEmail() {
        Navigator.toNamed("/change-email").then(result => {
            if (result === true && page.controller)
                page.controller.reload()
        })
    }
    function openGenderSheet() {
        Navigator.showBottomSheet(Qt.resolvedUrl("ProfileGenderSheet.qml"), {}, {heightFraction: 0.7, ownBackground: true})
    }

    objectName: "profileEditPage"
    focus: true
    Keys.forwardTo: [keys]
    background: null
    header: UnifiedAppBar {
        title: "编辑个人资料"
        actions: [
            TapArea {
                id: saveButton
                objectName: "profileSaveButton"
                enabled: page.controller !== null && !page.controller.isSaving
                implicitWidth: Math.max(Ui.dp(64), saveLabel.implicitWidth + Ui.dp(24))
                implicitHeight: Ui.dp(36)
                ringRadius: Ui.dp(10)
                onTapped: page.controller.save()

                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(10)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                    border.width: 1
                    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
                }
                Text {
                    textFormat: Text.PlainText
                    id: saveLabel
                    anchors.centerIn: parent
                    visible: !(page.controller && page.controller.isSaving)
                    text: "保存"
                    color: page.primaryInk
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
                ButtonLoading {
                    objectName: "profileSaveLoading"
                    anchors.centerIn: parent
                    visible: page.controller !== null && page.controller.isSaving
                    color: DesignTokens.primary
                }
            }
        ]
    }

    Shortcut {
        sequence: StandardKey.Save
        enabled: page.controller !== null && !page.controller.isSaving && page.profile !== null
        onActivated: page.controller.save()
    }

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

    AppBackground {
        anchors.fill: parent
    }

    PageLoading {
        objectName: "profileLoading"
        anchors.fill: parent
        visible: page.controller !== null && page.controller.isLoading
    }

    ColumnLayout {
        objectName: "profileLoadError"
        anchors.centerIn: parent
        visible: page.controller !== null && !page.controller.isLoading && page.profile === null
        spacing: Ui.dp(12)
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; size: 56; color: page.danger }
        Text {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: "加载失败"
            color: page.textColor
            font.pixelSize: Ui.sp(16)
        }
        DialogButton {
            objectName: "profileRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "重试"
            filled: true
            onTapped: page.controller.reload()
        }
    }

    Flickable {
        id: scroll
        objectName: page.tablet ? "profileTabletLayout" : "profilePhoneLayout"
        anchors.fill: parent
        visible: page.controller !== null && !page.controller.isLoading && page.profile !== null
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: body.height + 2 * page.gap
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: body
            y: page.gap
            x: (scroll.width - width) / 2
            width: page.tablet ? Math.min(Ui.dp(1000), scroll.width - 2 * page.gap) : scroll.width - 2 * page.gap
            sourceComponent: page.tablet ? tabletLayout : phoneLayout
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }

    Component {
        id: phoneLayout
        Card {
            ColumnLayout {
                width: parent.width
                spacing: page.gap
                Loader { Layout.fillWidth: true; sourceComponent: avatarSection }
                Loader { Layout.fillWidth: true; sourceComponent: basicSection }
                Loader { Layout.fillWidth: true; sourceComponent: contactSection }
                Loader { Layout.fillWidth: true; sourceComponent: accountSection }
                Loader { Layout.fillWidth: true; sourceComponent: resetButton }
            }
        }
    }

    Component {
        id: tabletLayout
        RowLayout {
            spacing: page.gap
            Card {
                Layout.preferredWidth: 3
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    width: parent.width
                    spacing: page.gap
                    Loader { Layout.fillWidth: true; sourceComponent: avatarSection }
                    Loader { Layout.fillWidth: true; sourceComponent: basicSection }
                    Loader { Layout.fillWidth: true; sourceComponent: contactSection }
                    Loader { Layout.fillWidth: true; sourceComponent: resetButton }
                }
            }
            Card {
                Layout.preferredWidth: 2
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Loader { width: parent.width; sourceComponent: accountSection }
            }
        }
    }

    Component {
        id: avatarSection
        ColumnLayout {
            spacing: Ui.dp(10)
            TapArea {
                objectName: "profileAvatar"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(124)
                implicitHeight: Ui.dp(124)
                ringRadius: width / 2
                onTapped: page.controller.changeAvatar()

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: Ui.dp(3)
                    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.5)
                }
                ExImage {
                    anchors.centerIn: parent
                    width: Ui.dp(112)
                    height: Ui.dp(112)
                    exType: ExImageType.BigAvatar
                    url: page.profile ? page.profile.avatar : ""
                    tapAction: () => page.controller.changeAvatar()
                }
                Rectangle {
                    objectName: "profileAvatarUploading"
                    anchors.centerIn: parent
                    width: Ui.dp(112)
                    height: Ui.dp(112)
                    radius: width / 2
                    visible: page.controller !== null && page.controller.isUploadingAvatar
                    color: DesignTokens.withOpacity("black", 0.5)
                    LoadingAnimation {
                        anchors.centerIn: parent
                        type: LoadingType.Circular
                        size: LoadingSize.Medium
                        color: "white"
                        showBackground: false
                        fullScreen: false
                    }
                }
                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom; margins: Ui.dp(4) }
                    width: Ui.dp(34)
                    height: Ui.dp(34)
                    radius: width / 2
                    color: DesignTokens.readable(DesignTokens.primary, "white", 3)
                    border.width: Ui.dp(2)
                    border.color: AppColor.themeCardColor
                    MaterialIcon { anchors.centerIn: parent; name: "camera_alt"; size: 18; color: "white" }
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: chipText.implicitWidth + Ui.dp(24)
                implicitHeight: Ui.dp(28)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                Text {
                    textFormat: Text.PlainText
                    id: chipText
                    anchors.centerIn: parent
                    text: "点击更换头像"
                    color: page.primaryInk
                    font.pixelSize: Ui.sp(12)
                }
            }
        }
    }

    Component {
        id: basicSection
        ColumnLayout {
            spacing: Ui.dp(12)
            SectionHeader { title: "基本资料" }
            FormField {
                objectName: "profileNameField"
                label: "用户名"
                hint: "请输入用户名"
                icon: "person"
                isRequired: true
                value: page.controller ? page.controller.username : ""
                onEdited: text => page.controller.username = text
            }
            ColumnLayout {
                spacing: Ui.dp(6)
                FieldLabel { text: "性别" }
                FieldBox {
                    objectName: "profileGenderField"
                    onTapped: page.openGenderSheet()
                    MaterialIcon {
                        name: page.controller ? page.controller.genderFieldIcon : "person"
                        size: 22
                        color: page.primaryInk
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "profileGenderName"
                        Layout.fillWidth: true
                        text: page.controller ? page.controller.genderFieldName : ""
                        elide: Text.ElideRight
                        color: page.textColor
                        font.pixelSize: Ui.sp(15)
                    }
                    MaterialIcon { name: "keyboard_arrow_down"; size: 22; color: page.secondaryText }
                }
            }
        }
    }

    Component {
        id: contactSection
        ColumnLayout {
            spacing: Ui.dp(12)
            SectionHeader { title: "联系方式" }
            FormField {
                objectName: "profilePhoneField"
                label: "手机号"
                hint: "请输入手机号码"
                icon: "phone"
                phoneKeyboard: true
                value: page.controller ? page.controller.phone : ""
                onEdited: text => page.controller.phone = text
            }
            ColumnLayout {
                spacing: Ui.dp(6)
                FieldLabel { text: "邮箱" }
                FieldBox {
                    objectName: "profileEmailRow"
                    onTapped: page.changeEmail()
                    MaterialIcon { name: "email"; size: 22; color: page.primaryInk }
                    Text {
                        textFormat: Text.PlainText
                        readonly property bool empty: !page.controller || page.controller.email === ""
                        objectName: "profileEmailText"
                        Layout.fillWidth: true
                        text: empty ? "请绑定邮箱" : page.controller.email
                        elide: Text.ElideRight
                        color: empty ? page.secondaryText : page.textColor
                        font.pixelSize: Ui.sp(15)
                    }
                    Rectangle {
                        implicitWidth: editRow.implicitWidth + Ui.dp(16)
                        implicitHeight: Ui.dp(28)
                        radius: height / 2
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                        Row {
                            id: editRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            MaterialIcon { name: "edit"; size: 14; color: page.primaryInk; anchors.verticalCenter: parent.verticalCenter }
                            Text { textFormat: Text.PlainText; text: "修改"; color: page.primaryInk; font.pixelSize: Ui.sp(12) }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: accountSection
        ColumnLayout {
            id: details
            readonly property string userId: page.profile ? page.profile.id : ""
            readonly property string inviteCode: page.profile ? page.profile.inviteCode : ""
            readonly property int streak: page.controller ? page.controller.continuousLearningDays : 0

            spacing: Ui.dp(8)
            SectionHeader { title: "账号信息" }
            InfoRow {
                objectName: "profileUserIdRow"
                icon: "fingerprint"
                label: "用户ID"
                value: details.userId !== "" ? details.userId : "未知"
                tappable: true
                onTapped: page.copyDialog("用户ID", details.userId)
            }
            InfoRow {
                objectName: "profileInviteCodeRow"
                visible: details.inviteCode !== ""
                icon: "card_giftcard"
                label: "邀请码"
                value: details.inviteCode
                tappable: true
                onTapped: page.copyDialog("邀请码", details.inviteCode)
            }
            InfoRow {
                objectName: "profileStreakRow"
                visible: details.streak >= 1
                icon: "local_fire_department"
                label: "连续学习"
                value: details.streak + " 天"
                valueColor: DesignTokens.readable(FixedColors.coral63, AppColor.themeCardColor, 4.5)
            }
            InfoRow {
                objectName: "profileZoneRow"
                icon: "schedule"
                label: "当前时区"
                value: page.controller ? page.controller.timezoneDisplayText() : ""
            }
        }
    }

    Component {
        id: resetButton
        TapArea {
            readonly property bool active: page.controller !== null && page.controller.hasChanges

            objectName: "profileResetButton"
            enabled: active
            implicitHeight: Ui.dp(56)
            ringRadius: Ui.dp(14)
            onTapped: page.controller.resetForm()

            Rectangle {
                id: resetFill
                anchors.fill: parent
                radius: Ui.dp(14)
                color: DesignTokens.tones.rowRule
                gradient: parent.active ? activeFill : null
                // The red darkened until the white label still reads at 4.5 : 1 where it fades.
                readonly property color fill: DesignTokens.readable(page.danger, "white", 6.5)
                Gradient {
                    id: activeFill
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: resetFill.fill }
                    GradientStop { position: 1; color: DesignTokens.withOpacity(resetFill.fill, 0.8) }
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "重置所有修改"
                color: parent.active ? "white" : DesignTokens.tones.tabIdle
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
            }
        }
    }

    // A card frame that takes one child and grows with it.
    component Card: Rectangle {
        default property alias content: inner.data

        implicitHeight: inner.childrenRect.height + 2 * Ui.dp(20)
        radius: Ui.dp(20)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
        Item {
            id: inner
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
            height: childrenRect.height
        }
    }

    component SectionHeader: ColumnLayout {
        property string title
        spacing: Ui.dp(6)
        Text {
            textFormat: Text.PlainText
            text: parent.title
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(17)
            font.bold: true
        }
        Rectangle {
            implicitWidth: Ui.dp(28)
            implicitHeight: Ui.dp(3)
            radius: height / 2
            color: DesignTokens.primary
        }
    }

    component FieldLabel: Text {
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
    }

    // The bordered row of height 56 of the gender and e-mail fields.
    component FieldBox: TapArea {
        default property alias content: row.data

        Layout.fillWidth: true
        implicitHeight: Ui.dp(56)
        ringRadius: Ui.dp(12)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
        }
        RowLayout {
            id: row
            anchors { fill: parent; leftMargin: Ui.dp(14); rightMargin: Ui.dp(10) }
            spacing: Ui.dp(10)
        }
    }

    component FormField: ColumnLayout {
        id: formField
        property string label
        property string hint
        property string icon
        property bool isRequired: false
        property bool phoneKeyboard: false
        property string value
        signal edited(string text)

        Layout.fillWidth: true
        spacing: Ui.dp(6)
        RowLayout {
            spacing: Ui.dp(6)
            FieldLabel { text: formField.label }
            Rectangle {
                visible: formField.isRequired
                implicitWidth: requiredText.implicitWidth + Ui.dp(10)
                implicitHeight: Ui.dp(18)
                radius: Ui.dp(4)
                color: DesignTokens.withOpacity(FixedColors.red47, 0.12)
                Text {
                    textFormat: Text.PlainText
                    id: requiredText
                    anchors.centerIn: parent
                    text: "必填"
                    color: DesignTokens.tones.fieldError
                    font.pixelSize: Ui.sp(11)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Ui.dp(56)
            radius: Ui.dp(12)
            color: AppColor.themeCardColor
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? DesignTokens.primary : AppColor.themeBorderColor
            RowLayout {
                anchors { fill: parent; leftMargin: Ui.dp(14); rightMargin: Ui.dp(10) }
                spacing: Ui.dp(10)
                MaterialIcon { name: formField.icon; size: 22; color: DesignTokens.textOn(DesignTokens.primary, ThemeService.isDarkMode) }
                TextField {
                    id: input
                    objectName: formField.objectName + "Input"
                    Layout.fillWidth: true
                    text: formField.value
                    placeholderText: formField.hint
                    placeholderTextColor: AppColor.themeSecondaryTextColor
                    color: AppColor.themeTextColor
                    inputMethodHints: formField.phoneKeyboard ? Qt.ImhDialableCharactersOnly : Qt.ImhNone
                    background: null
                    font.pixelSize: Ui.sp(15)
                    selectByMouse: true
                    onTextEdited: formField.edited(text)
                }
            }
        }
    }

    component InfoRow: TapArea {
        id: infoRow
        property string icon
        property string label
        property string value
        property bool tappable: false
        property color valueColor: AppColor.themeTextColor

        Layout.fillWidth: true
        enabled: tappable
        implicitHeight: infoColumn.implicitHeight + Ui.dp(24)
        cursorShape: tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        ringRadius: Ui.dp(12)

        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: "transparent"
            border.width: 1
            border.color: AppColor.themeBorderColor
        }
        RowLayout {
            anchors { fill: parent; leftMargin: Ui.dp(14); rightMargin: Ui.dp(12) }
            spacing: Ui.dp(12)
            MaterialIcon { name: infoRow.icon; size: 22; color: DesignTokens.textOn(DesignTokens.primary, ThemeService.isDarkMode) }
            ColumnLayout {
                id: infoColumn
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                RowLayout {
                    spacing: Ui.dp(6)
                    Text { textFormat: Text.PlainText; text: infoRow.label; color: AppColor.themeSecondaryTextColor; font.pixelSize: Ui.sp(13) }
                    Rectangle {
                        implicitWidth: readOnly.implicitWidth + Ui.dp(8)
                        implicitHeight: Ui.dp(16)
                        radius: Ui.dp(4)
                        color: DesignTokens.withOpacity(AppColor.themeSecondaryTextColor, 0.08)
                        Text {
                            textFormat: Text.PlainText
                            id: readOnly
                            anchors.centerIn: parent
                            text: "只读"
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(10)
                        }
                    }
                }
                Text {
                    objectName: infoRow.objectName + "Value"
                    Layout.fillWidth: true
                    text: infoRow.value
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: infoRow.valueColor
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.Medium
                }
            }
            MaterialIcon {
                visible: infoRow.tappable
                name: "content_copy"
                size: 18
                color: AppColor.themeSecondaryTextColor
            }
        }
    }
}
