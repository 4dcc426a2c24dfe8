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
INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount)
  SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount)
  FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId
  GROUP BY fd.FaktorId, dp.HesabId;
CREATE TRIGGER FaktorSum_LinkInsert AFTER INSERT ON FaktorDetails BEGIN DELETE FROM FaktorSum WHERE FaktorId = NEW.FaktorId; INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount) SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount) FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId WHERE fd.FaktorId = NEW.FaktorId GROUP BY fd.FaktorId, dp.HesabId; END;
CREATE TRIGGER FaktorSum_LinkDelete AFTER DELETE ON FaktorDetails BEGIN DELETE FROM FaktorSum WHERE FaktorId = OLD.FaktorId; INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount) SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount) FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId WHERE fd.FaktorId = OLD.FaktorId GROUP BY fd.FaktorId, dp.HesabId; END;
CREATE TRIGGER FaktorSum_LinkUpdate AFTER UPDATE ON FaktorDetails BEGIN DELETE FROM FaktorSum WHERE FaktorId IN (OLD.FaktorId, NEW.FaktorId); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount) SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount) FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId WHERE fd.FaktorId IN (OLD.FaktorId, NEW.FaktorId) GROUP BY fd.FaktorId, dp.HesabId; END;
CREATE TRIGGER FaktorSum_Payment AFTER UPDATE OF Amount, FaktorAmount, HesabId ON DirectPayment WHEN OLD.Amount IS NOT NEW.Amount OR OLD.FaktorAmount IS NOT NEW.FaktorAmount OR OLD.HesabId IS NOT NEW.HesabId BEGIN DELETE FROM FaktorSum WHERE FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId); INSERT INTO FaktorSum (FaktorId, HesabId, SumFaktorAmount, SumAmount) SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount) FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId WHERE fd.FaktorId IN (SELECT FaktorId FROM FaktorDetails WHERE DirectPaymentId = NEW.DirectPaymentId) GROUP BY fd.FaktorId, dp.HesabId; END;
