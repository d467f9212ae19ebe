pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Settings

// The page background: the default, one of the built-in pictures or a
// picture of the user's own, which is copied under "backgrounds" first.
SettingsCardWidget {
    id: tile

    readonly property string type: ThemeService.backgroundImageType
    readonly property string path: ThemeService.customBackgroundImagePath
    readonly property bool use: ThemeService.useCustomBackground
    readonly property color primary: DesignTokens.primary

    objectName: "backgroundImageTile"

    FileDialog {
        id: pickDialog
        objectName: "backgroundPickDialog"
        title: "选择背景图片"
        nameFilters: AppearanceChoices.imageNameFilters()
        onAccepted: AppearanceChoices.adoptPicture(selectedFile)
    }

    Column {
        width: parent.width
        spacing: Ui.dp(12)

        SettingsRowHeader {
            width: parent.width
            icon: "wallpaper"
            title: "自定义背景"
        }
        Text {
            width: parent.width
            text: "选择内置背景或上传图片作为应用背景，个性化你的学习体验"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
            wrapMode: Text.Wrap
        }
        Text {
            textFormat: Text.PlainText
            text: "内置背景"
            color: AppColor.themeTextColor
            font.bold: true
            font.pixelSize: Ui.sp(14)
        }
        Flickable {
            objectName: "backgroundOptions"
            width: parent.width
            height: options.height
            contentWidth: options.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: options
                spacing: Ui.dp(12)
                topPadding: Ui.dp(4)
                leftPadding: Ui.dp(4)
                rightPadding: Ui.dp(4)

                BackgroundOption {
                    objectName: "backgroundOption-default"
                    label: "默认"
                    marked: AppearanceChoices.isDefaultMarked(tile.type, tile.path, tile.use)
                    onTapped: AppearanceChoices.chooseDefault()
                }
                Repeater {
                    model: ThemeService.availableBackgroundImages

                    BackgroundOption {
                        required property var modelData
                        objectName: "backgroundOption-" + modelData.id
                        label: modelData.name
                        picture: AssetUrls.url(modelData.assetPath)
                        marked: AppearanceChoices.isAssetMarked(tile.type, tile.path, modelData.assetPath)
                        onTapped: AppearanceChoices.chooseAsset(modelData.assetPath, modelData.name)
                    }
                }
            }
        }
        Rectangle {
            objectName: "backgroundPreview"
            width: parent.width
            height: Ui.dp(140)
            visible: AppearanceChoices.showsPreview(tile.use, tile.path, tile.type)
            radius: Ui.dp(12)
            clip: true
            color: DesignTokens.withOpacity(tile.primary, 0.08)
            border.width: 1
            border.color: AppColor.themeBorderColor

            Image {
                id: previewImage
                objectName: "backgroundPreviewImage"
                anchors.fill: parent
                anchors.margins: 1
                // Empty while the file is gone: the placeholder shows instead.
                source: parent.visible ? AssetUrls.backgroundImage(tile.use, tile.type, tile.path) : ""
                fillMode: Image.PreserveAspectFit
                sourceSize.height: Ui.dp(280)
                asynchronous: true
            }
            BrokenPicture {
                objectName: "backgroundPreviewBroken"
                anchors.centerIn: parent
                visible: previewImage.status === Image.Error || previewImage.status === Image.Null
            }
        }
        RowLayout {
            width: parent.width
            spacing: Ui.dp(12)

            TapArea {
                id: upload
                objectName: "backgroundUploadButton"
                Layout.fillWidth: true
                implicitHeight: Ui.dp(44)
                ringRadius: Ui.dp(12)
                Accessible.name: "上传图片"
                onTapped: pickDialog.open()

                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(12)
                    color: tile.primary
                    opacity: upload.containsMouse ? 0.9 : 1
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "photo_library"
                        size: 18
                        color: DesignTokens.readable("white", tile.primary, 3)
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "上传图片"
                        color: DesignTokens.readable("white", tile.primary, 4.5)
                        font.bold: true
                        font.pixelSize: Ui.sp(15)
                    }
                }
            }
            TapArea {
                id: clearButton
                objectName: "backgroundClearButton"
                visible: AppearanceChoices.offersClear(tile.use, tile.path)
                implicitWidth: clearRow.implicitWidth + Ui.dp(32)
                implicitHeight: Ui.dp(44)
                ringRadius: Ui.dp(12)
                Accessible.name: "清除"
                onTapped: AppearanceChoices.clear()

                readonly property color red: DesignTokens.readable(FixedColors.red56, "white", 4.5)

                Rectangle {
                    anchors.fill: parent
                    radius: Ui.dp(12)
                    color: clearButton.red
                    opacity: clearButton.containsMouse ? 0.9 : 1
                }
                Row {
                    id: clearRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "delete"
                        size: 18
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "清除"
                        color: "white"
                        font.bold: true
                        font.pixelSize: Ui.sp(15)
                    }
                }
            }
        }
    }

    component BrokenPicture: MaterialIcon {
        name: "broken_image"
        size: 32
        color: AppColor.themeSecondaryTextColor
    }

    component BackgroundOption: TapArea {
        id: option

        property string label
        property url picture
        property bool marked

        width: Ui.dp(76)
        height: thumbnail.height + Ui.dp(6) + caption.height
        ringRadius: Ui.dp(12)
        Accessible.name: label

        BoxShadow {
            anchors.fill: thumbnail
            anchors.margins: -margin
            visible: option.marked && option.picture.toString() !== ""
            radius: Ui.dp(12)
            blurRadius: Ui.dp(10)
            color: DesignTokens.withOpacity(tile.primary, 0.5)
        }
        Rectangle {
            id: thumbnail
            width: parent.width
            height: width
            radius: Ui.dp(12)
            clip: true
            color: option.picture.toString() === "" ? DesignTokens.withOpacity(tile.primary, 0.12)
                                                    : AppColor.themeCardColor

            MaterialIcon {
                anchors.centerIn: parent
                visible: option.picture.toString() === ""
                name: "hide_image"
                size: 28
                color: DesignTokens.iconOn(tile.primary, ThemeService.isDarkMode)
            }
            // Cropped to the tile's rounded corners (its clip cuts square).
            RoundedImage {
                id: thumbImage
                anchors.fill: parent
                visible: option.picture.toString() !== ""
                source: option.picture
                radius: thumbnail.radius
                decodeSize: Qt.size(Ui.dp(152), Ui.dp(152))
            }
            BrokenPicture {
                anchors.centerIn: parent
                visible: option.picture.toString() !== "" && !thumbImage.ready
            }
        }
        Rectangle {
            objectName: "backgroundOptionBorder"
            anchors.fill: thumbnail
            radius: Ui.dp(12)
            visible: option.marked
            color: "transparent"
            border.width: Ui.dp(2)
            border.color: tile.primary
        }
        Text {
            id: caption
            objectName: "backgroundOptionLabel"
            anchors.top: thumbnail.bottom
            anchors.topMargin: Ui.dp(6)
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: option.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: option.marked ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
            font.bold: option.marked
        }
    }
}
