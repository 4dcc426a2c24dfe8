-- Permission rows of the sale view's commands. Keys are taken as maximum plus one so these rows
-- never clash with other screens' rows; the first group keeps every command.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ShopOutDetailsForm', 'جزئیات فاکتور خروجی', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDetails', 'نمایش فاکتور F1', 1, 0, 1 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ویرایش فاکتور F2', 1, 0, 2 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aAccept', 'قطعی کردن فاکتور F3', 1, 0, 3 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDelete', 'ابطال فاکتور F4', 1, 0, 4 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPay', 'پرداخت فاکتور F5', 1, 0, 5 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aReturnState', 'بازگشت به قبل', 1, 0, 6 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintFaktor', 'چاپ فاکتور F6', 1, 0, 7 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintFaktorEdit', 'طراحی فاکتور', 1, 0, 8 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPaySMSBon', 'تخفیف با کالابرگ پیامکی', 1, 0, 9 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPsyPaperBon', 'تخفیف با کالابرگ کاغذی', 1, 0, 10 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPayDirectPay', 'تخفیف بصورت پرداخت مستقیم', 1, 0, 11 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aJahiziehEtebar', 'تخفیف با اعتبار جهیزیه insert', 1, 0, 12 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeletePay', 'حذف تخفیف ', 1, 0, 13 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره', 1, 0, 14 FROM Form WHERE FormName = 'ShopOutDetailsForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName = 'ShopOutDetailsForm';
