import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Settings
import Queyan.Shell
import Queyan.Settings

// The daily study reminder: its switch and, only while it is on, the time
// with a button that picks another and one that sends a test reminder now.
// Absent (no space) when the service was not registered as it was built.
SettingsSwitchRow {
    id: tile

    readonly property StudyReminderService reminder: Registry.find("StudyReminderService")

    objectName: "studyReminderTile"
    visible: reminder !== null
    title: "学习提醒"
    subtitle: "定时提醒您学习俄语单词，使用有趣的文案激励您"
    icon: "alarm"
    checked: reminder !== null && reminder.reminderEnabled
    onToggled: StudySettings.controller().toggleStudyReminder()

    below: Loader {
        objectName: "reminderTimeRow"
        width: parent.width
        active: tile.checked
        sourceComponent: RowLayout {
            readonly property int hour: tile.reminder.reminderHour
            readonly property int minute: tile.reminder.reminderMinute

            spacing: Ui.dp(8)

            Text {
                objectName: "reminderTimeText"
                Layout.fillWidth: true
                Layout.topMargin: Ui.dp(16)
                text: StudySettingsTiles.reminderTimeText(parent.hour, parent.minute)
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
            }
            SettingsTextButton {
                objectName: "reminderSetTimeButton"
                Layout.topMargin: Ui.dp(16)
                text: "设置时间"
                iconName: "access_time"
                onClicked: picker.openAt(parent.hour, parent.minute)
            }
            SettingsTextButton {
                objectName: "reminderTestButton"
                Layout.topMargin: Ui.dp(16)
                text: "嗨，该学习了"
                iconName: "send"
                onClicked: StudySettings.controller().sendTestReminder()
            }
        }
    }

    ReminderTimePicker {
        id: picker
        onPicked: (hour, minute) => StudySettings.controller().setStudyReminderTime(hour, minute)
    }
}
