import QtQuick

// Root of the QML interface. It records the first-run decisions that the
// application relays through "startup"; the pages that act on them are
// pushed by the page flow.
Item {
    id: rootAppPage
    objectName: "rootAppPage"

    property bool compactVertMode: height < 900
    property bool displaying_popup: false
    property bool drawerIsOpen: false
    property bool hasProfile: false
    property bool isFirstRun: true
    property bool mainIsReady: false
    property bool stillNeedBlock: false
    property bool showNavBar: false
    property var osDisplay_window: ({})
    property var passAlongData: ({})

    function logState() {
        console.log("Main LV State Signals |", "MR:[", mainIsReady, "] FR:[", isFirstRun,
                    "] NP:[", !hasProfile, "] NB:[", stillNeedBlock, "]")
    }

    function displayFirstRun() {
        console.log("Startup Step 1: Choose New/Recover.")
        isFirstRun = true
        mainIsReady = false
        hasProfile = false
        stillNeedBlock = true
        logState()
    }

    function displayBlockchainChooser() {
        console.log("Startup Step 2: Choose BlockChain.")
        isFirstRun = false
        mainIsReady = false
        hasProfile = true
        stillNeedBlock = true
        logState()
    }

    function displayNamePrompt() {
        console.log("Startup Step 3: Ask the user to enter their name.")
        isFirstRun = false
        mainIsReady = false
        hasProfile = false
        logState()
    }

    function displayMainWindow() {
        console.log("Startup Step 4: Show the Main Navigator.")
        isFirstRun = false
        mainIsReady = true
        hasProfile = true
        stillNeedBlock = false
        logState()
    }

    Connections {
        target: startup
        function onDisplayFirstRun() { rootAppPage.displayFirstRun() }
        function onDisplayBlockchainChooser() { rootAppPage.displayBlockchainChooser() }
        function onDisplayNamePrompt() { rootAppPage.displayNamePrompt() }
        function onDisplayMainWindow() { rootAppPage.displayMainWindow() }
    }

    Rectangle {
        anchors.fill: parent
        color: "#1b263b"
    }
}
