// Building the details page address.
#include "services/promo/app_store_address.h"

#include <cstdio>

// Builds a store page address by percent-encoding the id and appending it as a query value.
std::string AppStoreDetailsAddress(const std::string& storeDetailsAddress, const std::string& bundleId) {
    std::string encoded;
    // Read as unsigned so that a byte such as 0xC3 prints as %C3 and is not sign-extended to a
    // longer number.
    for (unsigned char c : bundleId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            // Exactly enough for the percent sign, two digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    char joiner = storeDetailsAddress.find('?') == std::string::npos ? '?' : '&';
    return storeDetailsAddress + joiner + "id=" + encoded;
}
