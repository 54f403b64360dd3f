#pragma once
// The whole app signed in against the stand-in server in this process, with other writers'
// entries, likes and fame put on the server directly, and screenshots of what it shows.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "localserver/Server.hpp"
#include "tests/app/ShellFixture.hpp"

namespace framelo::test {

class StandInServerTest : public ShellTest {
protected:
    StandInServerTest();
    void SetUp() override;

    nlohmann::json ask(const std::string& path, const localserver::Form& form);
    // A new writer: their uid.
    int writer(const std::string& name);
    // A gallery entry of `pages` dressed pages by the writer; its gallery number.
    int entry(int uid, const std::string& title, bool promoted, int pages, int variant = 0);
    void like(int uid, int sn);
    void fame(int uid, int points, int level);
    // Until the gallery's or ranking's requests are answered.
    void settle() { pump(4); }
    void shot(const std::string& name);

    localserver::Server stand;
    int myUid = 0;
};

}  // namespace framelo::test
