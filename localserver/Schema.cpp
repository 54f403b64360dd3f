#include "localserver/Schema.hpp"

#include <string>

namespace framelo::localserver {

namespace {

// Version 1: accounts, their slots, the gallery with pages and likes, coupons.
// Page strings are opaque texts, stored exactly as received.
constexpr const char* kVersion1 = R"SQL(
CREATE TABLE accounts (
  uid             INTEGER PRIMARY KEY,
  account_key     TEXT    NOT NULL UNIQUE,
  name            TEXT    NOT NULL,
  referral_number INTEGER NOT NULL UNIQUE,
  pay             INTEGER NOT NULL DEFAULT 0,
  fame            INTEGER NOT NULL DEFAULT 0,
  level           INTEGER NOT NULL DEFAULT 1,
  best_like       INTEGER NOT NULL DEFAULT 0,
  slot_list       TEXT    NOT NULL DEFAULT '0,0,0,0,0',
  full_sets       TEXT    NOT NULL DEFAULT '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0',
  char_sets       TEXT    NOT NULL DEFAULT '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0',
  created_at      INTEGER NOT NULL
);
-- Chosen names are unique; writers who signed up without one all carry "NoName".
CREATE UNIQUE INDEX accounts_name ON accounts(name) WHERE name <> 'NoName';

CREATE TABLE referrals (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  uid          INTEGER NOT NULL UNIQUE REFERENCES accounts(uid),
  referrer_uid INTEGER NOT NULL REFERENCES accounts(uid),
  reported     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX referrals_referrer ON referrals(referrer_uid, reported);

CREATE TABLE slot_pages (
  uid  INTEGER NOT NULL REFERENCES accounts(uid),
  slot INTEGER NOT NULL CHECK (slot BETWEEN 1 AND 5),
  page INTEGER NOT NULL CHECK (page BETWEEN 1 AND 10),
  di TEXT NOT NULL, cf TEXT NOT NULL, cd TEXT NOT NULL, bn TEXT NOT NULL,
  pd TEXT NOT NULL, ed TEXT NOT NULL, td TEXT NOT NULL, it TEXT NOT NULL,
  PRIMARY KEY (uid, slot, page)
);

CREATE TABLE gallery (
  sn         INTEGER PRIMARY KEY AUTOINCREMENT,
  uid        INTEGER NOT NULL REFERENCES accounts(uid),
  title      TEXT    NOT NULL,
  promoted   INTEGER NOT NULL CHECK (promoted IN (0, 1)),
  likes      INTEGER NOT NULL DEFAULT 0,
  deleted    INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX gallery_owner ON gallery(uid, deleted);

CREATE TABLE gallery_pages (
  sn   INTEGER NOT NULL REFERENCES gallery(sn),
  page INTEGER NOT NULL CHECK (page BETWEEN 1 AND 10),
  di TEXT NOT NULL, cf TEXT NOT NULL, cd TEXT NOT NULL, bn TEXT NOT NULL,
  pd TEXT NOT NULL, ed TEXT NOT NULL, td TEXT NOT NULL, it TEXT NOT NULL,
  PRIMARY KEY (sn, page)
);

-- One like per writer per entry.
CREATE TABLE likes (
  sn         INTEGER NOT NULL REFERENCES gallery(sn),
  uid        INTEGER NOT NULL REFERENCES accounts(uid),
  reported   INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (sn, uid)
);

CREATE TABLE coupons (
  code   TEXT    PRIMARY KEY,
  ctype  INTEGER NOT NULL,
  active INTEGER NOT NULL
);
-- Each coupon once per account.
CREATE TABLE coupon_uses (
  code    TEXT    NOT NULL REFERENCES coupons(code),
  uid     INTEGER NOT NULL REFERENCES accounts(uid),
  used_at INTEGER NOT NULL,
  PRIMARY KEY (code, uid)
);

INSERT INTO coupons (code, ctype, active) VALUES
  ('FRAMELO200', 1, 1),
  ('WELCOME200', 2, 1),
  ('CHARSET13',  3, 1),
  ('BONUS50',    4, 1),
  ('CHARSET14',  5, 1),
  ('PAY1000',    6, 1),
  ('CHARSET15',  7, 1),
  ('EXTRA50',    8, 1),
  ('SPRING2019', 1, 0);
)SQL";

// Version 2: the first answer to each request key of an account, kept for a day, so that a
// resent pay change, coupon check or registration is answered again without acting again.
constexpr const char* kVersion2 = R"SQL(
CREATE TABLE request_keys (
  uid         INTEGER NOT NULL,
  request_key TEXT    NOT NULL,
  answer      TEXT    NOT NULL,
  made_at     INTEGER NOT NULL,
  PRIMARY KEY (uid, request_key)
);
CREATE INDEX request_keys_made_at ON request_keys (made_at);
)SQL";

// Version 3: a key is bound to its request family and a digest of its form too, so that a key
// reused for another request is refused rather than answered with a stranger's answer. Rows kept
// before carry neither ('') and are still matched by account and key alone until they expire.
// A sign-up's key has no account yet: uid 0.
// Each account counts its pay changes, so that the app can tell the newest balance whatever order
// the replies arrive in; changes made before the counter are not counted.
constexpr const char* kVersion3 = R"SQL(
ALTER TABLE request_keys ADD COLUMN family TEXT NOT NULL DEFAULT '';
ALTER TABLE request_keys ADD COLUMN form_digest TEXT NOT NULL DEFAULT '';
ALTER TABLE accounts ADD COLUMN pay_seq INTEGER NOT NULL DEFAULT 0;
)SQL";

constexpr const char* kMigrations[] = {kVersion1, kVersion2, kVersion3};
// Ties the array to the version number: with two scripts and kSchemaVersion 2 this holds, and a
// third script without a raised number stops the build.
static_assert(sizeof kMigrations / sizeof kMigrations[0] == kSchemaVersion);

}  // namespace

void migrate(Database& db) {
  const int current = db.userVersion();
  if (current > kSchemaVersion) {
    throw DbError("the database has schema version " + std::to_string(current) + ", newer than this server's " +
                  std::to_string(kSchemaVersion));
  }
  // A new SQLite database reports version 0 and runs both scripts; one at version 1 runs just
  // kMigrations[1]; one at version 2 skips the loop.
  for (int version = current + 1; version <= kSchemaVersion; ++version) {
    Transaction tx(db);
    db.execScript(kMigrations[version - 1]);
    // Set inside the same transaction as the script, so tables and number change together. Were
    // the number stored separately, an interruption between the two could make the next start run
    // CREATE TABLE on a table that exists.
    db.setUserVersion(version);
    tx.commit();
  }
}

}  // namespace framelo::localserver
