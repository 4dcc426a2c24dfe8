-- The audit-log screens read one day or month, newest first: their rows and count walk this index.
CREATE INDEX IX_Log_Day ON Log (Year, Mounth, Day, LogId);
