# Level_1 runs of the electric box and its wire puzzle (dimlight_scenario comes from
# scenarios.cmake, included before this file).
# Wires in hand: four plugs dragged home, the lever pulled, the box closed.
dimlight_scenario(electric_box Level_1 11 "ElectricBox.isPuzzleOneComplete = true")
