-- The help report's list orders by case file with empty values first, as SQLite does; an index
-- with them last cannot give that order, so its first page sorted every help row first.
DROP INDEX IX_KheiriehHelp_Folder;
CREATE INDEX IX_KheiriehHelp_Folder ON KheiriehHelp (FolderId NULLS FIRST, KheiriehHelpId NULLS FIRST);
