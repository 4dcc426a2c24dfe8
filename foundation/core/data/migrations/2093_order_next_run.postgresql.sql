-- The daily run at every login reads only the orders whose day has come. NextRunDate is the
-- first day the run has anything to do for an order (the due date of its first period not yet
-- processed, 9999/99/99 when none is left), written by the run; empty when not known, which the
-- run reads at every login. Any change of what the run decides by (the order's own columns, or
-- the service type, account or person it names being deleted) empties it, whoever writes it.
-- Statements inside a body never end a line: a line ending in ";" ends the script's statement.
ALTER TABLE Orders ADD COLUMN NextRunDate VARCHAR(10) NOT NULL DEFAULT '';
CREATE INDEX IX_Orders_NextRun ON Orders (Active, NextRunDate);
CREATE FUNCTION Orders_NextRun_Changed() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  IF NEW.NextRunDate IS NOT DISTINCT FROM OLD.NextRunDate
     AND ROW(NEW.OrderTypeID, NEW.Person_Code, NEW.PaymentTypeID, NEW.KhadamatTypeID, NEW.HesabID, NEW.CreditOrHavaleh, NEW.HavalehTypeID, NEW.Amount, NEW.Kala_Code, NEW.KalaCount, NEW.PaymentPeriodTypeID, NEW.DorehTypeID, NEW.RunDate, NEW.StartDate, NEW.EndDate, NEW.RunNo, NEW.LastRunDate)
         IS DISTINCT FROM ROW(OLD.OrderTypeID, OLD.Person_Code, OLD.PaymentTypeID, OLD.KhadamatTypeID, OLD.HesabID, OLD.CreditOrHavaleh, OLD.HavalehTypeID, OLD.Amount, OLD.Kala_Code, OLD.KalaCount, OLD.PaymentPeriodTypeID, OLD.DorehTypeID, OLD.RunDate, OLD.StartDate, OLD.EndDate, OLD.RunNo, OLD.LastRunDate) THEN
    NEW.NextRunDate := ''; END IF; RETURN NEW; END
$body$;
CREATE TRIGGER Orders_NextRun_Changed BEFORE UPDATE OF OrderTypeID, Person_Code, PaymentTypeID, KhadamatTypeID, HesabID, CreditOrHavaleh, HavalehTypeID, Amount, Kala_Code, KalaCount, PaymentPeriodTypeID, DorehTypeID, RunDate, StartDate, EndDate, RunNo, LastRunDate ON Orders FOR EACH ROW EXECUTE FUNCTION Orders_NextRun_Changed();
-- One function for the three tables an order names; its argument is the column, named alike in
-- both tables.
CREATE FUNCTION Orders_NextRun_Forget() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
  EXECUTE format('UPDATE Orders SET NextRunDate = '''' WHERE %I = $1 AND NextRunDate <> ''''', TG_ARGV[0])
    USING (to_jsonb(OLD) ->> TG_ARGV[0])::bigint; RETURN NULL; END
$body$;
CREATE TRIGGER Orders_NextRun_KhadamatType AFTER DELETE ON KhadamatType FOR EACH ROW EXECUTE FUNCTION Orders_NextRun_Forget('khadamattypeid');
CREATE TRIGGER Orders_NextRun_KhadamatTypeKey AFTER UPDATE OF KhadamatTypeId ON KhadamatType FOR EACH ROW WHEN (OLD.KhadamatTypeId IS DISTINCT FROM NEW.KhadamatTypeId) EXECUTE FUNCTION Orders_NextRun_Forget('khadamattypeid');
CREATE TRIGGER Orders_NextRun_Hesab AFTER DELETE ON Hesab FOR EACH ROW EXECUTE FUNCTION Orders_NextRun_Forget('hesabid');
CREATE TRIGGER Orders_NextRun_HesabKey AFTER UPDATE OF HesabId ON Hesab FOR EACH ROW WHEN (OLD.HesabId IS DISTINCT FROM NEW.HesabId) EXECUTE FUNCTION Orders_NextRun_Forget('hesabid');
CREATE TRIGGER Orders_NextRun_Person AFTER DELETE ON Person FOR EACH ROW EXECUTE FUNCTION Orders_NextRun_Forget('person_code');
CREATE TRIGGER Orders_NextRun_PersonKey AFTER UPDATE OF Person_Code ON Person FOR EACH ROW WHEN (OLD.Person_Code IS DISTINCT FROM NEW.Person_Code) EXECUTE FUNCTION Orders_NextRun_Forget('person_code');
