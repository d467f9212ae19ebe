import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// The general picture view: the default avatar, a picture that failed and one still loading.
Window {
    width: 460; height: 220
    color: ThemeService.theme.scaffoldBackground
    Row {
        anchors.centerIn: parent
        spacing: 24
        ExImage { width: 112; height: 112 }
        ExImage { exType: ExImageType.Picture; url: "http://127.0.0.1:9/missing.png"; width: 112; height: 112 }
        // A host that never answers: the loading ring.
        ExImage { exType: ExImageType.BigAvatar; url: "http://10.255.255.1/slow.png"; width: 112; height: 112 }
    }
}
