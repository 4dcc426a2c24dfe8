-- The settings and backup screens and their guarded actions. Keys are taken as maximum plus one
-- so these rows never clash with other screens' rows; the first group may use all of them.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'SettingForm', 'تنظیمات', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aLoadCompanyLogo', 'بارگذاری لوگوی بزرگ', 1, 0, 1
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteCompanyLogo', 'حذف لوگوی بزرگ', 1, 0, 2
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aLoadSmallLogo', 'بارگذاری لوگوی کوچک', 1, 0, 3
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteSmallLogo', 'حذف لوگوی کوچک', 1, 0, 4
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveFolderSetting', 'ذخیره اطلاعات پرونده', 1, 0, 5
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSavePersonSetting', 'ذخیره اطلاعات مددجو', 1, 0, 6
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveGeneralSetting', 'ذخیره تنظیمات عمومی', 1, 0, 7
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aParsianConnect', 'اتصال به پارسیان', 1, 0, 8
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveParsianSetting', 'ذخیره اتصال به پارسیان', 1, 0, 9
  FROM Form WHERE FormName = 'SettingForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'BackUpRestoreForm', 'پشتيبان گيری', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aBackup', 'گرفتن پشتيبان', 1, 0, 1
  FROM Form WHERE FormName = 'BackUpRestoreForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRestore', 'برگرداندن پشتيبان', 1, 0, 2
  FROM Form WHERE FormName = 'BackUpRestoreForm';
INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityFormId), 0) FROM SecurityForm) + ROW_NUMBER() OVER (ORDER BY FormId), FormId, -1, 1
  FROM Form WHERE FormName IN ('SettingForm', 'BackUpRestoreForm');
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY Action.ActionId),
    Action.ActionId, -1, 1
  FROM Action JOIN Form ON Form.FormId = Action.FormId
  WHERE Form.FormName IN ('SettingForm', 'BackUpRestoreForm');
