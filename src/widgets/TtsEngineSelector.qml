pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The six engine tiles; the current one is outlined, a disabled one veiled.
TtsSettingsCard {
    id: selector

    property list<ttsEngineTileView> tiles
    // The tile's engine, an int of TtsEngineType.
    signal engineChosen(int engine)

    objectName: "ttsEngineSelector"
    icon: "build_circle"
    title: "发音引擎（发音不准可换引擎或修改参数）"

    Flow {
        width: parent.width
        spacing: Ui.dp(10)

        Repeater {
            model: selector.tiles

            Rectangle {
                id: tile
                required property ttsEngineTileView modelData
                objectName: "ttsEngineTile_" + modelData.name
                width: Ui.dp(148)
                height: Ui.dp(54)
                radius: Ui.dp(10)
                color: "transparent"
                border.width: modelData.selected ? Ui.dp(1.5) : Ui.dp(1)
                border.color: modelData.selected ? DesignTokens.primary
                                                 : DesignTokens.withOpacity(AppColor.themeTextColor, 0.12)

                Row {
                    anchors.fill: parent
                    anchors.margins: Ui.dp(8)
                    spacing: Ui.dp(8)
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Ui.dp(30); height: Ui.dp(30); radius: Ui.dp(8)
                        color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                        MaterialIcon { anchors.centerIn: parent; name: tile.modelData.icon; size: 18; color: DesignTokens.primaryText }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Ui.dp(38)
                        Row {
                            width: parent.width
                            spacing: Ui.dp(4)
                            Text {
                                textFormat: Text.PlainText
                                width: Math.min(implicitWidth, parent.width - (check.visible ? check.width + Ui.dp(4) : 0))
                                text: tile.modelData.title
                                font.bold: true
                                font.pixelSize: Ui.sp(14)
                                elide: Text.ElideRight
                                color: AppColor.themeTextColor
                            }
                            MaterialIcon {
                                id: check
                                visible: tile.modelData.selected
                                name: "check_circle"
                                size: 16
                                color: DesignTokens.primaryText
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "ttsEngineSubtitle_" + tile.modelData.name
                            width: parent.width
                            text: tile.modelData.subtitle
                            font.pixelSize: Ui.sp(11)
                            elide: Text.ElideRight
                            color: AppColor.themeSecondaryTextColor
                        }
                    }
                }
                Rectangle {
                    visible: !tile.modelData.enabled
                    anchors.fill: parent
                    radius: Ui.dp(10)
                    color: DesignTokens.withOpacity("black", 0.08)
                }
                TapArea {
                    anchors.fill: parent
                    enabled: tile.modelData.enabled
                    onTapped: selector.engineChosen(tile.modelData.engine)
                }
            }
        }
    }
}
