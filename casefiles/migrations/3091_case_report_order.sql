-- The case-file report lists by case-file type, then number: read in this index's order, its
-- first page needs no sort of every case file.
CREATE INDEX IX_Folder_TypeOrder ON Folder (FolderTypeId, FolderId);
