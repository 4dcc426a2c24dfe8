-- The goods screens' own commands came without rows for the first group, which closed them to it:
-- it keeps every command through a row of its own, as it does on the other screens.
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a
  WHERE a.Action = 1 AND NOT EXISTS (SELECT 1 FROM SecurityAction s WHERE s.ActionId = a.ActionId AND s.GroupUserId = -1);
