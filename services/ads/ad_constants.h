// Switches shared by the advert machinery for the whole application run:
// written by the device tier check and the adapter, read by the adapter and the
// placement policy. Main thread only.
#pragma once

class AdConstants {
public:
    // No network advert is loaded or shown in this application run.
    static inline bool limitAds = false;
    // The device was classed as low-end; set together with limitAds.
    static inline bool isLowEndDevice = false;
    // The rewarded video now open has been watched to the end.
    static inline bool sawCompleteRewardedAd = false;
};
