#pragma once
// A server in this process for tests: each request goes, as its path and decoded form, to a
// function that answers {status, body}. Replies can be delayed by loop turns, held until
// released (in any order), lost on the way there or back, or answered with a failure.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Form.hpp"
#include "platform/http/Transport.hpp"

namespace fl::http {

struct Reply {
    int status = 200;  // 0: nothing came back
    std::string body;
    int delayTurns = 0;  // extra loop turns before the reply arrives
};

using Handler = std::function<Reply(const std::string& path, const FormMap& form)>;

// Adapts any server core with `handle(path, form)` returning something with status and body
// (and, if it has one, a `delay` in milliseconds, counted in frames of 30 a second).
template <class Core>
Handler serve(Core& core) {
    return [&core](const std::string& path, const FormMap& form) {
        auto r = core.handle(path, form);
        Reply out{r.status, std::move(r.body), 0};
        if constexpr (requires { r.delay.count(); }) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(r.delay).count();
            out.delayTurns = static_cast<int>((ms * 30 + 999) / 1000);
        }
        return out;
    };
}

class InProcessTransport final : public Transport {
public:
    enum class Fate {
        Answer,       // the handler answers after the delay
        Hold,         // the handler answers; the reply waits for release()
        LoseRequest,  // never reaches the handler; status 0
        LoseReply,    // the handler acts, but its answer is lost; status 0
        Refuse,       // refused before it leaves: an I/O error without a status
    };
    struct Plan {
        Fate fate = Fate::Answer;
        int delayTurns = 0;  // extra poll turns before the reply arrives
    };
    struct Seen {
        RequestId id;
        std::string path;
        FormMap form;
    };

    explicit InProcessTransport(Handler handler);

    // Decides the fate of each new request; without one, the settings below apply.
    void setPlanner(std::function<Plan(const Seen&)> planner) { planner_ = std::move(planner); }
    void setDelay(int turns) { delay_ = turns; }
    void setHold(bool hold) { hold_ = hold; }
    void setOffline(bool offline) { offline_ = offline; }
    void loseNext(int count = 1) { loseNext_ += count; }
    void refuseNext(int count = 1) { refuseNext_ += count; }
    void failNext(int status, int count = 1) { failStatus_ = status; failNext_ += count; }

    // Replies waiting for release, oldest first.
    std::vector<RequestId> held() const;
    bool release(RequestId id);  // delivered at the next poll
    void releaseAll();
    bool lose(RequestId id);     // a held reply that never arrives (status 0)

    // Every request that was started, in order.
    const std::vector<Seen>& sent() const { return sent_; }
    std::size_t sentTo(const std::string& path) const;

    void start(Outgoing request) override;
    void poll(std::vector<Finished>& done) override;
    std::size_t active() const override { return arriving_.size() + queued_.size(); }

private:
    struct Queued {
        RequestId id;
        Plan plan;
        Finished reply;
        bool released = false;
    };
    Plan planFor(const Seen& seen);

    Handler handler_;
    std::function<Plan(const Seen&)> planner_;
    int delay_ = 0;
    bool hold_ = false;
    bool offline_ = false;
    int loseNext_ = 0;
    int refuseNext_ = 0;
    int failNext_ = 0;
    int failStatus_ = 500;
    std::vector<Seen> sent_;
    std::vector<std::pair<Seen, Plan>> arriving_;  // started, not yet seen by the handler
    std::vector<Queued> queued_;                    // answered, waiting to be delivered
};

}  // namespace fl::http
