-- Permission rows of the standing-order editor. Keys are taken as maximum plus one so these rows
-- never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OrderEditForm', 'ثبت دستور جديد', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aGotoStepTwo', 'تایید مرحله اول >>', 1, 0, 1 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aGotoStepThree', 'تایید مرحله دوم >>', 1, 0, 2 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aGotoStepFour', 'تایید مرحله چهارم >>', 1, 0, 3 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveOrder', 'ذخیره و بستن', 1, 0, 4 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aLoadPic', 'انتخاب', 1, 0, 5 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aClearPic', 'حذف', 1, 0, 6 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowHistroy', 'سوابق تغییرات', 1, 0, 7 FROM Form WHERE FormName = 'OrderEditForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OrderEditForm';
