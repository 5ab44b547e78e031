/*
 * Assigns plain statics across the run, vehicle and advert classes, and touches no scene object,
 * so it needs no live instance. Call it before a run's scene starts, since start-up code reads the
 * mode and trial count.
 */
#include "run/run_state.h"

#include "core/m_constants.h"
#include "platform/runtime/time.h"
#include "platform/vehicle/vehicle_settings.h"
#include "run/stars_check_point.h"
#include "run/try_vehicle_controller.h"
#include "services/ads/ads_manager.h"

void ResetRunWideState(GAME_MODES mode, int level) {
    MConstants::CurrentGameMode = mode;
    MConstants::CurrentLevelNumber = level;
    MConstants::CurrentEnvSkyID = 1;
    MConstants::isPlayerWin = MConstants::isTimeOver = MConstants::isGameOver = false;
    MConstants::isGameStarted = MConstants::isAutoAssistDisabled = MConstants::LowDeviceSetting = false;
    MConstants::playerPosition = 0;
    MConstants::ISNATIVE_AD_LOADED = false;
    StarsCheckPoint::starsCounter = 0;
    // A leftover count would put the next run in the trial vehicle.
    TryVehicleController::LevelsCount = 0;
    TryVehicleController::SelectedVehicle = 0;
    AdsManager::isRevive = AdsManager::isUnLockLevel = AdsManager::TryVehicle = false;
    engine::VehicleSettings::isResetting = false;
    engine::Time::timeScale = 1;
}
