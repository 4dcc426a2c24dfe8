-- The goods picker lists goods by group, then by the key its query names SortKey (written exactly
-- as here), empty values first as the lists order them: a short text, matched by most goods, is
-- looked for along this order and the first page found without sorting every match.
CREATE INDEX IX_Kala_PickerOrder ON Kala (
  KalaGroup_Code NULLS FIRST, (COALESCE(Text, '') || chr(1) || lpad(CAST(Kala_Code AS TEXT), 20, '0')) NULLS FIRST);
