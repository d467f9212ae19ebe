import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Base
import Queyan.Design
import Queyan.Widgets
Window {
    width: 300; height: 200
    LoadingAnimation { objectName: "dots"; type: LoadingType.Dots; size: LoadingSize.Large; visible: false; clock: 0 }
    LoadingAnimation { objectName: "wave"; type: LoadingType.Wave; size: LoadingSize.Medium; visible: false; clock: 0 }
}
