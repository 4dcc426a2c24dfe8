-- A month's search lists its rows in key order: without the day in the key, only an index that
-- puts the key right after the month gives that order, so the first page does not walk the whole
-- log from its oldest row to reach this month's.
CREATE INDEX IX_Log_Month ON Log (Year, Mounth, LogId);
