// The program in a web browser: the game on the web platform. The page has
// loaded the fonts and filled the record's folder from the site's storage
// before this runs; the sounds arrive while the child reads the set-up
// dialog, and the game takes them after it, as on the desktop.
#include "record/record_store.h"
#include "shell/early_loading.h"
#include "shell/pondlet_app.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_record_storage.h"

int main() {
    pondlet::DeferProgramLoading();
    pondlet::WebPlatform platform;
    // The child's record, in the browser's storage for the site. There are no
    // threads to read it ahead: it is read when the child is chosen (a
    // small file already in the page's memory).
    pondlet::WebRecordStorage storage;
    pondlet::record::RecordStore record(pondlet::kWebRecordFolder);
    record.UseStorage(&storage);
    pondlet::TPondletApp app(platform);
    app.Record = &record;
    return app.Run();
}
