// Browser builds keep the data folder in the page's storage; after a save
// the folder is written out there (see platform/web/saves.js).
#pragma once

namespace engine {

void StoreSavesInBrowser();

}  // namespace engine
