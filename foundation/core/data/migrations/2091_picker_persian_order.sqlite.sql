-- The person and case-file picker lists persons by family, then name, in Persian order: its key
-- (SortKey, written exactly as here) is made of the order twins. A text too short for the
-- substring index is then looked for in this order, stopping once the first page is found; the
-- folded names and the case file it carries decide a match without reading the person.
DROP INDEX IF EXISTS IX_Person_NameOrder;
CREATE INDEX IX_Person_NameOrder ON Person (
  (COALESCE(FamilyOrder, '') || char(1) || COALESCE(NameOrder, '') || char(1) || printf('%020d', Person_Code)),
  NameFold, FamilyFold, FolderId);
