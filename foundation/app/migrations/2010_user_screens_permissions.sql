-- The users screens and their guarded actions. Keys are taken as maximum plus one so these rows
-- never clash with other screens' rows; the first group may use all of them.
-- The password dialog has no rows: every user may change his own password.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'SecurityMenuForm', 'امور کاربران', 0, 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'UserForm', 'لیست کاربران', (SELECT FormId FROM Form WHERE FormName = 'SecurityMenuForm'), 2 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'UserEditForm', 'مشخصات کاربر', (SELECT FormId FROM Form WHERE FormName = 'UserForm'), 3 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'GroupUserForm', 'لیست گروه هاي كاربري', (SELECT FormId FROM Form WHERE FormName = 'SecurityMenuForm'), 4 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'GroupUserEditForm', 'گروه کاربری', (SELECT FormId FROM Form WHERE FormName = 'GroupUserForm'), 5 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'PermissionForm', 'تنظيم دسترسي كاربران', (SELECT FormId FROM Form WHERE FormName = 'SecurityMenuForm'), 6 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aUser', 'کاربران برنامه', 1, 0, 1
  FROM Form WHERE FormName = 'SecurityMenuForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aGroupUser', 'گروههای کاربری', 1, 0, 2
  FROM Form WHERE FormName = 'SecurityMenuForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPermission', 'دسترسی کاربران', 1, 0, 3
  FROM Form WHERE FormName = 'SecurityMenuForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جدید', 1, 0, 1
  FROM Form WHERE FormName = 'UserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ویرایش', 1, 0, 2
  FROM Form WHERE FormName = 'UserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDelete', 'حذف', 1, 0, 3
  FROM Form WHERE FormName = 'UserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره', 1, 0, 1
  FROM Form WHERE FormName = 'UserEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aLoadPic', 'بارگزاری تصویر', 1, 0, 2
  FROM Form WHERE FormName = 'UserEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeletePic', 'حذف تصویر', 1, 0, 3
  FROM Form WHERE FormName = 'UserEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جدید', 1, 0, 1
  FROM Form WHERE FormName = 'GroupUserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ویرایش', 1, 0, 2
  FROM Form WHERE FormName = 'GroupUserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDelete', 'حذف', 1, 0, 3
  FROM Form WHERE FormName = 'GroupUserForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره', 1, 0, 1
  FROM Form WHERE FormName = 'GroupUserEditForm';
INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityFormId), 0) FROM SecurityForm) + ROW_NUMBER() OVER (ORDER BY FormId), FormId, -1, 1
  FROM Form WHERE FormName IN ('SecurityMenuForm', 'UserForm', 'UserEditForm', 'GroupUserForm', 'GroupUserEditForm', 'PermissionForm');
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY Action.ActionId),
    Action.ActionId, -1, 1
  FROM Action JOIN Form ON Form.FormId = Action.FormId
  WHERE Form.FormName IN ('SecurityMenuForm', 'UserForm', 'UserEditForm', 'GroupUserForm', 'GroupUserEditForm', 'PermissionForm');
