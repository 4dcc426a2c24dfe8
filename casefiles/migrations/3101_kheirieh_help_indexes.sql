-- The help report lists by case file, the case-file window shows one case file's help, and a
-- supporter is deleted only when no help row names it: none of these reads the whole table.
CREATE INDEX IX_KheiriehHelp_Folder ON KheiriehHelp (FolderId, KheiriehHelpId);
CREATE INDEX IX_KheiriehHelp_Kheirieh ON KheiriehHelp (KheiriehId);
