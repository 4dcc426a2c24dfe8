-- The outbox lists its messages by date ascending, then time descending (the key the list
-- computes as SortKey), empty values first: an index on that very expression serves a first page
-- of any length of history. The expression must stay the list's own, letter for letter.
CREATE INDEX IX_SMSSend_Outbox ON SMSSend (Send, (COALESCE(Date, '') || '-' || CAST(999999 - CAST(COALESCE(REPLACE(Time, ':', ''), '0') AS INTEGER) AS VARCHAR(6))) NULLS FIRST, SMSId NULLS FIRST);
