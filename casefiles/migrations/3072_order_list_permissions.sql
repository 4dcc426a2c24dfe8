-- Permission rows of the order lists. Keys are taken as maximum plus one so these rows never
-- clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OrdersListForm', 'ليست دستورات', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'دستور جديد', 1, 0, 1 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'اصلاح دستور', 1, 0, 2 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Show', 'مشاهده دستور', 1, 0, 3 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRun', 'اجراي دستور', 1, 0, 4 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aState', 'تغيير وضعيت', 1, 0, 5 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowHistory', 'سوابق تغییرات', 1, 0, 6 FROM Form WHERE FormName = 'OrdersListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'FolderOrderForm', 'دستورات مالی پرونده', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aOrderView', 'مشاهده', 1, 0, 1 FROM Form WHERE FormName = 'FolderOrderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aChangeOrder', 'تغییر وضعیت', 1, 0, 2 FROM Form WHERE FormName = 'FolderOrderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRunOrder', 'اجرای دستور', 1, 0, 3 FROM Form WHERE FormName = 'FolderOrderForm';
