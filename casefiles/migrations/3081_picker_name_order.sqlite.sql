-- The person and case-file picker lists persons by family, then name (the key its query names
-- SortKey, written exactly as here). A text too short for the substring index is then looked
-- for in this order, stopping once the first page is found, instead of sorting every match
-- with its case file's texts; the folded names and the case file it carries decide a match
-- without reading the person.
CREATE INDEX IX_Person_NameOrder ON Person (
  (COALESCE(Family, '') || char(1) || COALESCE(Name, '') || char(1) || printf('%020d', Person_Code)),
  NameFold, FamilyFold, FolderId);
-- Such a text is also looked for in every case file's name: these are read without the wide rows.
CREATE INDEX IX_Folder_Names ON Folder (NameFold, FamilyFold, FolderId);
