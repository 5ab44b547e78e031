// Where advert events go. Authored on the analytics forwarder; the numbers are
// the authored values and never change.
#pragma once

enum class AnalyticsType : int {
    ENGINE = 0,   // the engine's analytics
    SERVICE = 1,  // the separate analytics service
    SOCIAL = 2,   // a social network's analytics: nothing is sent
    NONE = 3,     // nothing is sent
};
