import QtQuick
import Queyan.Design
import Queyan.Widgets

// The agreement box and the two agreement links; only the box changes the
// agreement. Each is a Tab stop: Space or Enter ticks the box, Enter opens a link.
Row {
    id: row

    property bool agreed
    property real textSize: 13

    signal toggled()
    signal userAgreementClicked()
    signal privacyPolicyClicked()

    spacing: Ui.dp(8)

    Rectangle {
        objectName: "accountAgreementBox"
        anchors.verticalCenter: parent.verticalCenter
        width: Ui.dp(20)
        height: Ui.dp(20)
        radius: Ui.dp(5)
        color: row.agreed ? DesignTokens.primary : "transparent"
        border.width: row.agreed ? 0 : 1.5
        border.color: AppColor.themeBorderColor
        Behavior on color { ColorAnimation { duration: 200 } }

        MaterialIcon {
            anchors.centerIn: parent
            visible: row.agreed
            name: "check"
            size: Ui.dp(16)
            color: "white"
        }
        TapArea {
            objectName: "accountAgreementBoxTap"
            anchors.fill: parent
            anchors.margins: -Ui.dp(4)
            ringRadius: Ui.dp(7)
            onTapped: row.toggled()
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: "我已阅读并同意 "
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.dp(row.textSize)
    }
    AgreementLink {
        objectName: "accountUserAgreementLink"
        text: "《用户协议》"
        onClicked: row.userAgreementClicked()
    }
    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: " 和 "
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.dp(row.textSize)
    }
    AgreementLink {
        objectName: "accountPrivacyPolicyLink"
        text: "《隐私政策》"
        onClicked: row.privacyPolicyClicked()
    }

    component AgreementLink: Text {
        textFormat: Text.PlainText
        id: link

        signal clicked()

        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.primaryText
        font.pixelSize: Ui.dp(row.textSize)

        TapArea {
            objectName: link.objectName + "Tap"
            anchors.fill: parent
            ringRadius: Ui.dp(4)
            onTapped: link.clicked()
        }
    }
}
