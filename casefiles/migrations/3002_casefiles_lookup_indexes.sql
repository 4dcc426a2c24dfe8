-- The registration's duplicate checks look persons up by national code and mobile, and case
-- files by home telephone, on every field they leave.
CREATE INDEX IX_Person_NatCode ON Person (NatCode);
CREATE INDEX IX_Person_Cell ON Person (Cell);
CREATE INDEX IX_Folder_HomeTel ON Folder (HomeTel);
-- A person's insert and delete look for case files naming it as contact; without an index
-- that is a scan of every case file (SQLite checks its references row by row).
CREATE INDEX IF NOT EXISTS IX_Folder_MainPerson ON Folder (MainPersonId);
