/*
 * Plays the server's part in tests. start() records the request and fixes its plan; the next
 * poll() runs the handler, or makes up a failure, and queues the reply. The same poll() then
 * delivers the replies that are due and keeps the others. held(), release() and lose() act on that
 * queue, so they find a request only after the poll that processed it.
 */
#include "platform/http/InProcessTransport.hpp"

#include <algorithm>

namespace fl::http {

InProcessTransport::InProcessTransport(Handler handler) : handler_(std::move(handler)) {}

// The order is the precedence: refusals, then offline, then single losses, then the planner, then
// hold and delay. A planner is therefore not asked about a request that an earlier setting has
// claimed, and going offline uses up none of the loseNext_ count.
InProcessTransport::Plan InProcessTransport::planFor(const Seen& seen) {
    if (refuseNext_ > 0) {
        --refuseNext_;
        return {Fate::Refuse, 0};
    }
    if (offline_) return {Fate::LoseRequest, 0};
    if (loseNext_ > 0) {
        --loseNext_;
        return {Fate::LoseRequest, 0};
    }
    if (planner_) return planner_(seen);
    return {hold_ ? Fate::Hold : Fate::Answer, delay_};
}

void InProcessTransport::start(Outgoing request) {
    Seen seen{request.id, std::move(request.path), decodeForm(request.body)};
    sent_.push_back(seen);
    // The plan is fixed here, so later changes to hold, delay or offline do not touch this
    // request; failNext_ is read only in poll().
    Plan plan = planFor(seen);
    arriving_.emplace_back(std::move(seen), plan);
}

std::size_t InProcessTransport::sentTo(const std::string& path) const {
    return static_cast<std::size_t>(
        std::count_if(sent_.begin(), sent_.end(), [&](const Seen& s) { return s.path == path; }));
}

void InProcessTransport::poll(std::vector<Finished>& done) {
    // Requests reach the server in the order they were sent, one turn after sending.
    std::vector<std::pair<Seen, Plan>> arriving;
    // A handler may call start() while this loop runs; the new request lands in the emptied member
    // and waits for the next poll.
    arriving.swap(arriving_);
    for (auto& [seen, plan] : arriving) {
        Queued q{seen.id, plan, Finished{seen.id, 0, {}, {}}};
        if (plan.fate == Fate::LoseRequest) {
            q.reply.error = "connection failed";
        } else if (plan.fate == Fate::Refuse) {
            q.reply.error = "refused";
            q.reply.refused = true;
        } else if (failNext_ > 0) {
            --failNext_;
            q.reply.status = failStatus_;
        } else {
            // The handler also runs for Hold and LoseReply, so its side effects happen even if the
            // answer is late or lost.
            Reply r = handler_(seen.path, seen.form);
            if (plan.fate == Fate::LoseReply || r.status == 0) {
                q.reply.error = "connection lost";
            } else {
                q.reply.status = r.status;
                q.reply.body = std::move(r.body);
            }
            q.plan.delayTurns += std::max(0, r.delayTurns);
        }
        queued_.push_back(std::move(q));
    }

    std::vector<Queued> waiting;
    for (Queued& q : queued_) {
        // The count is tested before it drops: 0 delivers in this same poll, 2 in the second poll
        // after it. A held reply ignores delays and waits for its flag.
        bool due = q.plan.fate == Fate::Hold ? q.released : q.plan.delayTurns-- <= 0;
        if (due)
            done.push_back(std::move(q.reply));
        else
            waiting.push_back(std::move(q));
    }
    queued_.swap(waiting);
}

std::vector<RequestId> InProcessTransport::held() const {
    std::vector<RequestId> out;
    for (const Queued& q : queued_)
        if (q.plan.fate == Fate::Hold && !q.released) out.push_back(q.id);
    return out;
}

bool InProcessTransport::release(RequestId id) {
    for (auto it = queued_.begin(); it != queued_.end(); ++it) {
        if (it->id != id || it->plan.fate != Fate::Hold || it->released) continue;
        // Released replies arrive in the order of release.
        Queued q = std::move(*it);
        q.released = true;
        queued_.erase(it);
        queued_.push_back(std::move(q));
        return true;
    }
    return false;
}

void InProcessTransport::releaseAll() {
    // held() returns a copy of the ids, which matters because release() reorders queue_d entries
    // while this loop runs.
    for (RequestId id : held()) release(id);
}

bool InProcessTransport::lose(RequestId id) {
    for (Queued& q : queued_) {
        if (q.id != id || q.plan.fate != Fate::Hold || q.released) continue;
        // The handler has already acted; only its reply is replaced. The entry keeps its place in
        // the queue and goes out at the next poll.
        q.reply = Finished{id, 0, {}, "connection lost"};
        q.released = true;
        return true;
    }
    return false;
}

}  // namespace fl::http
