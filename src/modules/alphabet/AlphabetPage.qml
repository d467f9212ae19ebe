import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Alphabet
import Queyan.Alphabet

// The 33 letters as cards of the current filter. From tablet width a panel
// beside the grid holds the counts, the filter and the progress box; on a
// phone the grid stands alone. A card opens its letter, which plays shortly after.
Page {
    id: page
    objectName: "alphabetPage"

    readonly property AlphabetController controller: Registry.find("AlphabetController")
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property int columns: desktop ? 8 : wide ? 6 : 4
    readonly property real cardRatio: desktop ? 1.0 : wide ? 0.9 : 0.8
    readonly property var tones: DesignTokens.tones

    function bySize(desktopValue, tabletValue, phoneValue) {
        return desktop ? desktopValue : wide ? tabletValue : phoneValue
    }
    function openLetter(upperCase) {
        if (!controller)
            return
        controller.setCurrentIndex(controller.indexOfLetter(upperCase))
        Navigator.push(Qt.resolvedUrl("AlphabetDetailPage.qml"))
    }

    background: AppBackground {}
    header: UnifiedAppBar {
        title: "俄语字母"
        actions: [
            UnifiedAppBarButton {
                objectName: "alphabetSettingsButton"
                icon: "settings"
                tooltip: "学习设置"
                onPressed: Navigator.toNamed("/study-settings")
            }
        ]
    }

    // A titled group of the side panel.
    component PanelSection: ColumnLayout {
        id: section
        property string title
        default property alias content: body.data
        Layout.fillWidth: true
        spacing: Ui.dp(10)
        Text {
            text: section.title
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: page.tones.text
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: Ui.dp(8)
        }
    }

    component StatCard: Rectangle {
        id: stat
        property string icon
        property string label
        property int value
        property color tint
        readonly property color shownTint: DesignTokens.readable(tint, color, 4.5)
        Layout.fillWidth: true
        implicitHeight: statColumn.implicitHeight + Ui.dp(20)
        radius: Ui.dp(12)
        color: page.tones.card
        border.width: 1
        border.color: DesignTokens.withOpacity(tint, 0.3)
        ColumnLayout {
            id: statColumn
            anchors.centerIn: parent
            spacing: Ui.dp(2)
            MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: stat.icon; size: 20; color: stat.shownTint }
            Text {
                objectName: "alphabetStat-" + stat.label
                Layout.alignment: Qt.AlignHCenter
                text: String(stat.value)
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(20)
                font.bold: true
                color: stat.shownTint
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: stat.label
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(12)
                color: page.tones.textMuted
            }
        }
    }

    component FilterButton: Rectangle {
        id: filterButton
        property string value
        property string label
        property string icon
        property color tint
        readonly property bool selected: page.controller !== null && page.controller.currentFilter === value
        readonly property color shownTint: DesignTokens.readable(tint, page.tones.card, 4.5)
        objectName: "alphabetFilter-" + value
        Layout.fillWidth: true
        implicitHeight: Ui.dp(44)
        radius: Ui.dp(10)
        color: selected ? DesignTokens.withOpacity(tint, 0.2) : DesignTokens.withOpacity(page.tones.text, 0.04)
        border.width: selected ? 1.5 : 0
        border.color: tint
        RowLayout {
            anchors { fill: parent; leftMargin: Ui.dp(12); rightMargin: Ui.dp(12) }
            spacing: Ui.dp(8)
            MaterialIcon { name: filterButton.icon; size: 18; color: filterButton.selected ? filterButton.shownTint : page.tones.textMuted }
            Text {
                Layout.fillWidth: true
                text: filterButton.label
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(14)
                font.weight: filterButton.selected ? Font.DemiBold : Font.Normal
                color: filterButton.selected ? filterButton.shownTint : page.tones.text
            }
        }
        TapArea {
            anchors.fill: parent
            ringRadius: filterButton.radius
            Accessible.name: filterButton.label
            onTapped: if (page.controller) page.controller.setFilter(filterButton.value)
        }
    }

    // A plain item between: the page would take its size from the layout's,
    // which takes it from the page.
    Item {
        anchors.fill: parent
        RowLayout {
            anchors.fill: parent
            spacing: 0

            Flickable {
                id: panel
                objectName: "alphabetPanel"
                visible: page.wide
                Layout.preferredWidth: page.desktop ? Ui.dp(320) : Ui.dp(280)
                Layout.fillHeight: true
                contentHeight: panelColumn.implicitHeight + Ui.dp(32)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: panelColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: panel.width - Ui.dp(32)
                    spacing: Ui.dp(20)

                    PanelSection {
                        title: "字母统计"
                        GridLayout {
                            Layout.fillWidth: true
                            columns: 2
                            rowSpacing: Ui.dp(8)
                            columnSpacing: Ui.dp(8)
                            StatCard { icon: "abc"; label: "总字母"; value: page.controller ? page.controller.letterCount : 0; tint: FixedColors.blue60 }
                            StatCard { icon: "record_voice_over"; label: "元音"; value: page.controller ? page.controller.vowelCount : 0; tint: FixedColors.pink51 }
                            StatCard {
                                icon: "graphic_eq"; label: "辅音"; tint: FixedColors.green64
                                value: page.controller ? page.controller.letterCount - page.controller.vowelCount : 0
                            }
                            StatCard { icon: "school"; label: "已学习"; value: page.controller ? page.controller.openedCount : 0; tint: FixedColors.orange72 }
                        }
                    }
                    PanelSection {
                        title: "字母分类"
                        FilterButton { value: "all"; label: "全部字母"; icon: "apps"; tint: FixedColors.blue60 }
                        FilterButton { value: "vowel"; label: "元音字母"; icon: "record_voice_over"; tint: FixedColors.pink51 }
                        FilterButton { value: "consonant"; label: "辅音字母"; icon: "graphic_eq"; tint: FixedColors.green64 }
                    }
                    PanelSection {
                        title: "学习进度"
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: progressColumn.implicitHeight + Ui.dp(24)
                            radius: Ui.dp(12)
                            color: page.tones.card
                            ColumnLayout {
                                id: progressColumn
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                                spacing: Ui.dp(8)
                                RowLayout {
                                    Layout.fillWidth: true
                                    Text {
                                        Layout.fillWidth: true
                                        text: "总体进度"
                                        textFormat: Text.PlainText
                                        font.pixelSize: Ui.sp(14)
                                        color: page.tones.text
                                    }
                                    Text {
                                        objectName: "alphabetProgressValue"
                                        // Cut toward zero: 32 of 33 letters is not yet 100 %.
                                        text: Math.floor((page.controller ? page.controller.openedFraction : 0) * 100) + "%"
                                        textFormat: Text.PlainText
                                        font.pixelSize: Ui.sp(14)
                                        font.bold: true
                                        color: DesignTokens.readable(FixedColors.green64, page.tones.card, 4.5)
                                    }
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: Ui.dp(6)
                                    radius: height / 2
                                    color: DesignTokens.withOpacity(FixedColors.green64, 0.2)
                                    Rectangle {
                                        objectName: "alphabetProgressBar"
                                        width: parent.width * (page.controller ? page.controller.openedFraction : 0)
                                        height: parent.height
                                        radius: height / 2
                                        color: FixedColors.green64
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                visible: page.wide
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: page.tones.rule
            }

            GridView {
                id: grid
                objectName: "alphabetGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                topMargin: Ui.dp(12)
                bottomMargin: Ui.dp(12)
                leftMargin: Ui.dp(12)
                rightMargin: Ui.dp(12)
                boundsBehavior: Flickable.StopAtBounds
                cellWidth: (width - leftMargin - rightMargin) / page.columns
                cellHeight: cellWidth / page.cardRatio
                model: page.controller ? page.controller.filteredLetters : null
                keyNavigationEnabled: false
                ScrollBar.vertical: ScrollBar {}

                delegate: Item {
                    required property var modelData
                    width: grid.cellWidth
                    height: grid.cellHeight

                    AlphabetLetterCard {
                        anchors { fill: parent; margins: Ui.dp(4) }
                        letter: parent.modelData
                        sizes: [page.bySize(28, 24, 20), page.bySize(20, 16, 14), page.bySize(12, 10, 8)]
                        onOpened: page.openLetter(letter.upperCase)
                    }
                }
            }
            // A card reached by Tab below the fold comes into view.
            KeyScroller {
                flickable: grid
            }
        }
    }
}
