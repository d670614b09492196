# Level_1 worked with a gamepad alone (dimlight_scenario comes from scenarios.cmake,
# included before this file): the security console through the on-screen keys and the
# scanner's button, the fuse box's code and switches, the wire puzzle and its lever.
dimlight_scenario(gamepad_only Level_1 86 "ElectricBox.isPuzzleOneComplete = true")
