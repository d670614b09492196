# Level_1 runs of the flashlight, the batteries and the inventory (dimlight_scenario comes
# from scenarios.cmake, included before this file).
# Picked up, switched on in the dark, dark again after its one battery's 40 s.
dimlight_scenario(flashlight_one_battery Level_1 47 "Flashlight Item Added\n(.*\n)*log: Flashlight Item Removed")
