# Headless runs of Level_1 for the doors, the inspectable notes and the level title.
# Stopped at the closed office door (x under 34), then through it once it is open.
dimlight_scenario(office_door_blocks Level_1 7
                  "placement.position = \\[33\\.[^\n]*\n(.*\n)*[^\n]*placement.position = \\[(3[6-9]|4[0-9])\\.")
# Stopped at the locked maintenance door (x under 49.6), through it with the key.
dimlight_scenario(maintenance_key Level_1 7
                  "placement.position = \\[49\\.[^\n]*\n(.*\n)*[^\n]*placement.position = \\[5[2-9]\\.")
# Down to the basement corridor and back up to the stairwell.
dimlight_scenario(stairwell_teleport Level_1 7
                  "placement.position = \\[275\\.0,-39\\.9[^\n]*\n(.*\n)*[^\n]*placement.position = \\[85\\.0,0\\.")
dimlight_scenario(title_and_note Level_1 14 "scene: Level_1")
