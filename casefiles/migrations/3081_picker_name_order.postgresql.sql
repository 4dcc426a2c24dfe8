-- The person and case-file picker lists persons by family, then name (the key its query names
-- SortKey, written exactly as here). A text too short for the trigram indexes is then looked
-- for in this order, stopping once the first page is found, instead of sorting every match.
CREATE INDEX IX_Person_NameOrder ON Person (
  (COALESCE(Family, '') || chr(1) || COALESCE(Name, '') || chr(1) || lpad(CAST(Person_Code AS TEXT), 20, '0')));
