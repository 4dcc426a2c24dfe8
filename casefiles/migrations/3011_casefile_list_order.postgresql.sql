-- The lists order by their key with empty values first (as SQLite does); the primary key's
-- index has them last, so without these the first page of a list sorts every row first.
CREATE INDEX IX_Folder_ListOrder ON Folder (FolderId NULLS FIRST);
CREATE INDEX IX_Person_ListOrder ON Person (Person_Code NULLS FIRST);
-- The case-file list filters by state on every opening; counting it then reads this index only.
CREATE INDEX IX_Folder_State ON Folder (Active, Hazf);
