#pragma once
// The reply side of Framelo work: what its requests carry back, and one rule for all of them.
// A reply counts only for the work's current sending; a refused one, or an exchange that ended
// without a reply to read, ends the work on its failure notice.

#include <charconv>
#include <string>

#include "app/AppRoot.hpp"
#include "net/Request.hpp"

namespace framelo::work {

// A whole number the request sent under `name`; 0 when it sent none.
inline int sentNumber(const Request& request, std::string_view name) {
    const std::string& text = request.var(name);
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

// A work as its replies see it: its sending, the field that counts its acknowledgements, the
// check that ends it and its failure.
struct Work {
    WorkSending AppRoot::*sending;
    int AppRoot::*count;
    void (AppRoot::*check)();
    void (AppRoot::*fail)();
};
inline const Work kSave{&AppRoot::saveSending, &AppRoot::dataSaveCheckCountNum,
                        &AppRoot::frameloDataSaveDoneCheckProc, &AppRoot::frameloDataSaveFailProc};
inline const Work kSlotDelete{&AppRoot::slotDeleteSending, &AppRoot::frameloDeleteCheckCount,
                              &AppRoot::frameloDeleteCheckProc, &AppRoot::frameloDeleteFailProc};
inline const Work kRegister{&AppRoot::registerSending, &AppRoot::dataRegisterCheckCountNum,
                            &AppRoot::frameloGalleryRegisterDoneCheckProc, &AppRoot::frameloGalleryRegisterFailProc};

// A reply to a request of sending `sending`: acknowledgement i counted once and the check run,
// or the work failed when the reply refuses.
inline void answered(AppRoot& r, const Work& w, int sending, bool accepted, int i) {
    WorkSending& work = r.*w.sending;
    if (!work.current(sending)) return;
    if (!accepted) return (r.*w.fail)();
    if (!work.acknowledge(sending, i)) return;
    ++(r.*w.count);
    (r.*w.check)();
}

// The failure of an exchange that brought no reply to read.
inline ServerClient::Failure unanswered(AppRoot& r, WorkSending AppRoot::*sending, void (AppRoot::*fail)()) {
    return [&r, sending, fail](const Request& request) {
        if ((r.*sending).current(request.kind)) (r.*fail)();
    };
}
inline ServerClient::Failure unanswered(AppRoot& r, const Work& w) { return unanswered(r, w.sending, w.fail); }

}  // namespace framelo::work
