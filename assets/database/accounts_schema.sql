-- The accounts table the game reads and changes, with the rules that fill an inserted row's keys.
-- Columns stay in this order: the whole-table read takes them by position.
CREATE TABLE accounts (
  id        INTEGER PRIMARY KEY AUTOINCREMENT,  -- AUTOINCREMENT: an id, and so an account number, is never reused
  accountid TEXT NOT NULL DEFAULT '',
  name      TEXT,
  amount    INTEGER DEFAULT 0,
  loan      INTEGER DEFAULT 0,
  blocked   INTEGER DEFAULT 0,
  gender    TEXT
);

-- Look-ups and blocking go by account number.
CREATE INDEX accounts_by_accountid ON accounts(accountid);

-- Random draws of an account by gender, or by gender among the blocked ones, count and step
-- through these (the game adds them to an older copy when it opens it).
CREATE INDEX accounts_by_gender ON accounts(gender);
CREATE INDEX accounts_blocked_by_gender ON accounts(blocked, gender);

-- The game never writes accountid: every row inserted without one gets the 15-digit number its
-- holder's identity card shows. The number is a fixed permutation of the id modulo 9 * 10^14 (each
-- multiplier shares no factor with it), so two ids never get the same number and consecutive ones
-- differ in their leading digits; every product stays within 64 bits for ids below a billion.
CREATE TRIGGER accounts_number_new_rows AFTER INSERT ON accounts
WHEN NEW.accountid = ''
BEGIN
  UPDATE accounts
     SET accountid = CAST(100000000000000 +
         ((NEW.id * 7777777777 + 271828182845904) % 900000000000000 * 9973 % 900000000000000 * 9967
          % 900000000000000) AS TEXT)
   WHERE id = NEW.id;
END;
