-- The persons' order index of the person and case-file picker (IX_Person_NameOrder) is made in
-- Persian order by 2091_picker_persian_order.
-- A text too short for the substring index is also looked for in every case file's name: these
-- are read without the wide rows.
CREATE INDEX IX_Folder_Names ON Folder (NameFold, FamilyFold, FolderId);
