-- The full log's purge is a guarded action: only groups allowed here may empty the log.
-- Keys are taken as maximum plus one so these rows never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'LogForm', 'مشاهده کامل عملکرد کاربران', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteLog', 'حذف كامل Log', 1, 0, 1
  FROM Form WHERE FormName = 'LogForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), ActionId, -1, 1
  FROM Action WHERE ActionName = 'aDeleteLog';
