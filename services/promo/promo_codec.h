// The promotion state in its file's format: an MS-NRBF graph whose root is a
// PromoDataSrialized with the generic list PromoListList of
// PromoDataSerializeableScript entries (Id, gameLink, isPromoClicked).
#pragma once

#include "services/promo/promo_data_srialized.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::vector<uint8_t> EncodePromo(const PromoDataSrialized& state);

// Missing members read as 0, "" and false, a missing list as empty; on a bad
// stream returns false with error set and leaves out unchanged.
bool DecodePromo(std::span<const uint8_t> bytes, PromoDataSrialized& out, std::string& error);
