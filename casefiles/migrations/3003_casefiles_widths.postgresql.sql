-- The first person takes the case file's account (16) and Sheba (24) whole, and the case file
-- takes the contact person's family name (100) whole. The financial level's key is an integer.
ALTER TABLE Person ALTER COLUMN BankNumber TYPE VARCHAR(16);
ALTER TABLE Person ALTER COLUMN BankCard TYPE VARCHAR(24);
ALTER TABLE Folder ALTER COLUMN Family TYPE VARCHAR(100);
ALTER TABLE Folder ALTER COLUMN FinancialSituationId TYPE INTEGER;
