// The child's record in the browser: the store (record/record_store.h) keeps
// its file in the page's folder kWebRecordFolder, a working copy of the
// site's IndexedDB database, which pondlet_record.js fills before the program
// starts and commits after each save, under a Web Lock the site's tabs share.
#pragma once

#include <string>

#include "record/record_store.h"

namespace pondlet {

// The page's folder of the record (the database has its name; pondlet_record.js mounts it).
inline constexpr const char* kWebRecordFolder = "/pondlet-record";

class WebRecordStorage final : public record::RecordStorage {
public:
    std::string Problem() override;
    bool Begin(std::string& why) override;
    bool Commit(std::string& why) override;
    void End() override;
};

}  // namespace pondlet
