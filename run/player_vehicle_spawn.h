// The level run's start-up rule for the player's vehicle: which vehicle (the
// record's choice, or the trial vehicle while a trial runs), where (the run's
// level spawn marker), and who gets it (chase camera, dashboard, driving
// controls). PlayerVehicleManager runs it on its first frame. A vehicle
// number without a template (a save from a newer content set) falls back to
// vehicle 1, with one warning.
#pragma once

class PlayerVehicleManager;

void SpawnPlayerVehicle(PlayerVehicleManager& manager);
