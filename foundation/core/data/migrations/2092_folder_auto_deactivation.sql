-- The deactivation check runs at every login; only case files with a schedule are read.
CREATE INDEX IX_Folder_AutoInactivate ON Folder (FolderId) WHERE AutoInactivate = 1;
