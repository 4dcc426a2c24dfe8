-- The list shows each statement once per account of its lines with their sums; summing the lines
-- of every statement for each list made the list slow. FaktorSum keeps those sums, worked out
-- again by triggers whenever a line is linked or unlinked or its payment's amounts or account
-- change, so every writer keeps them right in its own transaction.
CREATE TABLE FaktorSum (
  FaktorId INTEGER NOT NULL,
  HesabId INTEGER,
  SumFaktorAmount BIGINT,
  SumAmount BIGINT
);
CREATE INDEX IX_FaktorSum_FaktorId ON FaktorSum (FaktorId, HesabId);
-- The list orders by the statement's key with empty values first (as SQLite does); the primary
-- key's index has them last, so without this the first page would sort every listed row first.
CREATE INDEX IX_Faktor_ListOrder ON Faktor (FaktorId NULLS FIRST);
INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  GROUP BY fd.FaktorId, dp.HesabId;
-- Links are summed once per statement of SQL (their transition table), so a bulk insert is one
-- pass. Statements inside a body never end a line: a line ending in ";" ends the script's statement.
CREATE FUNCTION FaktorSum_OnLinks() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM changed); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM changed) GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
CREATE FUNCTION FaktorSum_OnLinksMoved() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM changed UNION SELECT FaktorId FROM gone); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM changed UNION SELECT FaktorId FROM gone)
  GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
CREATE FUNCTION FaktorSum_OnPayment() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId)
  GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
CREATE TRIGGER FaktorSum_Linked AFTER INSERT ON FaktorDetails REFERENCING NEW TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION FaktorSum_OnLinks();
CREATE TRIGGER FaktorSum_Unlinked AFTER DELETE ON FaktorDetails REFERENCING OLD TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION FaktorSum_OnLinks();
CREATE TRIGGER FaktorSum_Moved AFTER UPDATE ON FaktorDetails REFERENCING OLD TABLE AS gone NEW TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION FaktorSum_OnLinksMoved();
CREATE TRIGGER FaktorSum_Payment AFTER UPDATE OF Amount, FaktorAmount, HesabId ON DirectPayment
  FOR EACH ROW WHEN (OLD.Amount IS DISTINCT FROM NEW.Amount OR OLD.FaktorAmount IS DISTINCT FROM NEW.FaktorAmount
  OR OLD.HesabId IS DISTINCT FROM NEW.HesabId)
  EXECUTE FUNCTION FaktorSum_OnPayment();
