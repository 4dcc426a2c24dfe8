-- The person and case-file picker lists persons by family, then name, in Persian order: its key
-- (SortKey, written exactly as here) is made of the order twins, under their collation; a tab
-- parts them, as it orders before every letter and blank. A text too short for the trigram
-- indexes is then looked for in this order, stopping once the first page is found.
DROP INDEX IF EXISTS IX_Person_NameOrder;
CREATE INDEX IX_Person_NameOrder ON Person (
  (COALESCE(FamilyOrder, '') || chr(9) || COALESCE(NameOrder, '') || chr(9) || lpad(CAST(Person_Code AS TEXT), 20, '0')));
