import QtQuick

// Letter and number keys that pick one of up to four lettered options as a
// tap does (A or 1 the first). A focused text field keeps its typing.
//   OptionKeys { count: options.length; enabled: !answered; onPicked: index => choose(index) }
Item {
    id: keys

    property int count: 0

    signal picked(int index)

    Shortcut { sequences: ["A", "1"]; enabled: keys.enabled && keys.count > 0; onActivated: keys.picked(0) }
    Shortcut { sequences: ["B", "2"]; enabled: keys.enabled && keys.count > 1; onActivated: keys.picked(1) }
    Shortcut { sequences: ["C", "3"]; enabled: keys.enabled && keys.count > 2; onActivated: keys.picked(2) }
    Shortcut { sequences: ["D", "4"]; enabled: keys.enabled && keys.count > 3; onActivated: keys.picked(3) }
}
