-- The goods picker lists goods by group, then by the key its query names SortKey (written exactly
-- as here): a short text, matched by most goods, is looked for along this order and the first
-- page found without sorting every match.
CREATE INDEX IX_Kala_PickerOrder ON Kala (
  KalaGroup_Code, (COALESCE(Text, '') || char(1) || printf('%020d', Kala_Code)));
