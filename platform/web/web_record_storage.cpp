#include "platform/web/web_record_storage.h"

extern "C" {
// Why the first fill failed (empty: it worked), as UTF-8 into out.
void pondlet_record_problem(char* out, int size);
// Why the last Begin or Commit failed.
void pondlet_record_why(char* out, int size);
// These two wait (Asyncify): 1 when done, 0 when not (pondlet_record_why says why).
int pondlet_record_begin();
int pondlet_record_commit();
void pondlet_record_end();
}

namespace pondlet {

namespace {
std::string Text(void (*get)(char*, int)) {
    char buf[256] = {};
    get(buf, sizeof buf);
    return buf;
}
}  // namespace

std::string WebRecordStorage::Problem() { return Text(pondlet_record_problem); }

bool WebRecordStorage::Begin(std::string& why) {
    if (pondlet_record_begin()) return true;
    why = Text(pondlet_record_why);
    return false;
}

bool WebRecordStorage::Commit(std::string& why) {
    if (pondlet_record_commit()) return true;
    why = Text(pondlet_record_why);
    return false;
}

void WebRecordStorage::End() { pondlet_record_end(); }

}  // namespace pondlet
