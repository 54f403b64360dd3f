#pragma once
// Shared helpers for the stand-in server's tests: a server on a fixed clock and small request builders.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "localserver/Server.hpp"

namespace framelo::localserver::test {

using Json = nlohmann::ordered_json;

// 2024-03-05 12:00:00 UTC; local time differs only by the zone.
inline std::chrono::system_clock::time_point fixedNow() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1709640000));
}

inline Options testOptions(std::string db = ":memory:") {
  Options o;
  o.dbPath = std::move(db);
  o.clock = fixedNow;
  return o;
}

inline Json parse(const Reply& r) {
  EXPECT_EQ(r.status, 200);
  return Json::parse(r.body, nullptr, false);
}

inline Json call(Server& s, const std::string& path, const Form& form) {
  return parse(s.handle("/Framelo/" + path, form));
}

// The eight page strings of a page save or page register, with any of them replaced.
inline Form pageForm(Form base, const Form& strings = {}) {
  const Form defaults = {{"di", "char1,text1"},
                         {"cf", "1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                         {"cd", "100,200,1.0,1.0,0,0,0,0,0,0"},
                         {"bn", "1,2,0"},
                         {"pd", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                         {"ed", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                         {"td", "안녕,50,60,1.0,1.0,0,1,1,텍스트를 입력해 주세요!,0,0,0,0,0,0,0"},
                         {"it", "0"}};
  for (const auto& [k, v] : defaults) base.emplace(k, v);
  for (const auto& [k, v] : strings) base[k] = v;
  return base;
}

struct Account {
  std::string uid;  // as the app sends it
  std::string key;
  std::string referral;
  std::string name;
};

inline Account signUp(Server& s, const std::string& name, const std::string& fc = "") {
  Account a;
  a.name = name;
  const Json made = call(s, "Make_id", {{"un", name}, {"fc", fc}});
  EXPECT_EQ(made.value("message", ""), "success") << made.dump();
  a.key = made.value("mykey", "");
  const Json checked = call(s, "Chk_Key", {{"mk", a.key}});
  a.uid = std::to_string(checked.value("uid", 0LL));
  const Json loaded = call(s, "Load_Data", {{"ud", a.uid}});
  a.referral = std::to_string(loaded["info"][0].value("referralNumber", 0LL));
  return a;
}

// Registers a gallery entry with `pages` pages and returns its gallery number as text.
inline std::string registerEntry(Server& s, const Account& a, const std::string& title, int kind, int pages = 1) {
  const Json reg = call(s, "func_No5", {{"ud", a.uid}, {"ti", title}, {"ad", std::to_string(kind)}});
  const std::string sn = std::to_string(reg.value("sn", 0LL));
  for (int p = 1; p <= pages; ++p) {
    const Json page = call(s, "func_No6", pageForm({{"ud", a.uid}, {"gn", sn}, {"pg", std::to_string(p)}}));
    EXPECT_EQ(page.value("result", ""), "ok");
  }
  return sn;
}

}  // namespace framelo::localserver::test
