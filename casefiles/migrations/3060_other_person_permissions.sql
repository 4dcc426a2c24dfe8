-- Permission rows of the screens of persons without a case file. Keys are taken as maximum plus
-- one so these rows never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonEditForm', 'اطلاعات اشخاص', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonEditForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonEditForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonSelectForm', 'انتخاب شخص', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جدید - Insert', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonSelectForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره - Ctrl+S', 1, 0, 2 FROM Form WHERE FormName = 'OtherPersonSelectForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonSelectForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonListForm', 'لیست اشخاص', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowFolder', 'مشاهده پرونده', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جدید', 1, 0, 2 FROM Form WHERE FormName = 'OtherPersonListForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonSearchForm', 'جستجوي اشخاص', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowFolder', 'مشاهده پرونده', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonSearchForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonSearchForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonFolderForm', 'پرونده شخص', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ویرایش', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrint', 'چاپ', 1, 0, 2 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentPrice', 'پرداخت مستقیم نقدی', 1, 0, 3 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentNoPrice', 'پرداخت مستقیم غیر نقدی', 1, 0, 4 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEditDirectPayment', 'ویرایش پرداخت مستقیم', 1, 0, 5 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteDirectPayment', 'حذف پرداخت مستقیم', 1, 0, 6 FROM Form WHERE FormName = 'OtherPersonFolderForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonFolderForm';
