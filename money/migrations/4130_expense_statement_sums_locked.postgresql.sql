-- Two workstations writing lines of one statement at once each deleted the sums the other had not
-- committed yet and inserted their own, leaving both sets. Each rebuild now locks the statements
-- it rebuilds first (in key order, so two rebuilds never wait on each other crosswise); its
-- statements after the lock read what the other committed, so the sums are built once and whole.
CREATE OR REPLACE FUNCTION FaktorSum_OnLinks() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  PERFORM 1 FROM Faktor WHERE FaktorId IN (SELECT FaktorId FROM changed) ORDER BY FaktorId FOR UPDATE; DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM changed); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM changed) GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
CREATE OR REPLACE FUNCTION FaktorSum_OnLinksMoved() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  PERFORM 1 FROM Faktor WHERE FaktorId IN (SELECT FaktorId FROM changed UNION SELECT FaktorId FROM gone) ORDER BY FaktorId FOR UPDATE; DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM changed UNION SELECT FaktorId FROM gone); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM changed UNION SELECT FaktorId FROM gone)
  GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
CREATE OR REPLACE FUNCTION FaktorSum_OnPayment() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  PERFORM 1 FROM Faktor WHERE FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId) ORDER BY FaktorId FOR UPDATE; DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  WHERE fd.FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId)
  GROUP BY fd.FaktorId, dp.HesabId; RETURN NULL; END
$body$;
