-- Permission rows of the two direct-payment dialogs, so a group can be kept from booking aid
-- there. Keys are taken as maximum plus one; the first group may use every action.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'DirectpaymentPriceForm', 'پرداخت مستقيم', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveClose', 'ذخیره و بستن', 1, 0, 1 FROM Form WHERE FormName = 'DirectpaymentPriceForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveNew', 'ذخیره و جدید', 1, 0, 2 FROM Form WHERE FormName = 'DirectpaymentPriceForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'DirectPaymentNoPriceForm', 'پرداخت مستقيم غير نقدي', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveClose', 'ذخیره و بستن', 1, 0, 1 FROM Form WHERE FormName = 'DirectPaymentNoPriceForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSaveNew', 'ذخیره و جدید', 1, 0, 2 FROM Form WHERE FormName = 'DirectPaymentNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName IN ('DirectpaymentPriceForm', 'DirectPaymentNoPriceForm');
