-- Rows of older databases are left as they are (NOT VALID); new and changed rows are checked,
-- and a list row still in use cannot be deleted.
ALTER TABLE Person ADD CONSTRAINT FK_Person_InFamilyState FOREIGN KEY (InFamilyStateId) REFERENCES InFamilyState (InFamilyStateId) NOT VALID;
ALTER TABLE Folder ADD CONSTRAINT FK_Folder_FinancialSituation FOREIGN KEY (FinancialSituationId) REFERENCES FinancialSituation (FinancialSituationId) NOT VALID;
