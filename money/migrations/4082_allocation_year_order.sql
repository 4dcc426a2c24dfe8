-- The allocations list shows one year in key order: an index on the year and the key lets both
-- engines read a year's first rows in order without sorting the whole year.
DROP INDEX IX_TTakhsis_Date;
CREATE INDEX IX_TTakhsis_Year ON TTakhsis ((substr(Date, 1, 4)), TakhsisId);
