-- Permission rows of the case-file window's state menu items. Keys are taken as maximum plus one
-- so these rows never clash with other screens' rows; the first group may use every item.
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aChangeFolderState', 'فعال/غیرفعال کردن پرونده', 1, 0, 20
  FROM Form WHERE FormName = 'ClientFolderForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'ClientFolderForm' AND a.ActionName = 'aChangeFolderState';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aAutoInactiveFolder', 'غیرفعال سازی خودکار', 1, 0, 21
  FROM Form WHERE FormName = 'ClientFolderForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'ClientFolderForm' AND a.ActionName = 'aAutoInactiveFolder';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteFolder', 'حذف پرونده', 1, 0, 22
  FROM Form WHERE FormName = 'ClientFolderForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'ClientFolderForm' AND a.ActionName = 'aDeleteFolder';
