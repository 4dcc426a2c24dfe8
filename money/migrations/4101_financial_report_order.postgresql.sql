-- The report lists order by date or by payment number with empty values first, as SQLite does;
-- PostgreSQL's indexes keep them last, so without these the first page sorts every row first.
DROP INDEX IX_HavalehPay_Date;
DROP INDEX IX_DirectPayment_Date;
CREATE INDEX IX_HavalehPay_Date ON HavalehPay (Date NULLS FIRST, HavalehPayID NULLS FIRST);
CREATE INDEX IX_DirectPayment_Date ON DirectPayment (Date NULLS FIRST, DirectPaymentId NULLS FIRST);
CREATE INDEX IX_HavalehPay_ListOrder ON HavalehPay (HavalehPayID NULLS FIRST);
CREATE INDEX IX_Variz_ListOrder ON Variz (VarizID NULLS FIRST);
CREATE INDEX IX_DirectPayment_ListOrder ON DirectPayment (DirectPaymentId NULLS FIRST);
