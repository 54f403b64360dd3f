#pragma once
// Work that sends several requests at once and waits until each one is acknowledged: a save
// (its pages and the slot list), a slot delete, a gallery registration, a gallery delete.
//
// Every sending of such work has a number of its own, which each of its requests carries as
// its kind. A reply counts only for the sending that is current, and each awaited
// acknowledgement counts once, so replies of an earlier sending (before a restart) and replies
// that come after the work has ended, done or failed, change nothing.

#include <vector>

namespace framelo {

class WorkSending {
public:
    // A new sending awaiting `count` acknowledgements, numbered 0 to count - 1; the sending
    // before it is over. Returns its number: never 0, and unique among all sendings of the run.
    int start(int count);
    // The work has ended: no reply counts for it any more.
    void end();

    bool running() const { return id_ != 0; }
    int id() const { return id_; }
    // Whether a request sent with `sending` belongs to the current sending.
    bool current(int sending) const { return id_ != 0 && sending == id_; }
    // Counts acknowledgement i of the current sending; false for another sending, for an i
    // that is not awaited and for one counted already.
    bool acknowledge(int sending, int i);

private:
    int id_ = 0;
    std::vector<bool> acked_;
};

// What a reply of the slot-and-item save serves, recorded with its request as its kind: a
// positive kind is the sending of the save or slot delete that sent the slot list; the shop's
// two purchases wait for their own reply; anything else (a coupon's set) shows nothing.
enum SlotListKind : int { slotListPlain = 0, slotListFullSetBuy = -1, slotListCharSetBuy = -2 };

}  // namespace framelo
