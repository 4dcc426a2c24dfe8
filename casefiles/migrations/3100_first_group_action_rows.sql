-- A securable action without a row for a group is closed to it, in the screens as in the
-- permission editor; the first group keeps every action through a row of its own.
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a
  WHERE a.Action = 1 AND NOT EXISTS (SELECT 1 FROM SecurityAction s WHERE s.ActionId = a.ActionId AND s.GroupUserId = -1);
