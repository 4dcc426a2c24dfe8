-- Permission rows of the payment desks and the cash direct payment, and the main-menu entries of
-- the two remittance desks. Keys are taken as maximum plus one so these rows never clash with
-- other screens' rows; the first group may use every action.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'PardakhtForm', 'پرداخت دستورات', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aHavalehPay', 'صدور حواله', 1, 0, 1
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aHavalehPay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRepair', 'رفع مغایرت', 1, 0, 2
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aRepair';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteHavaleh', 'حذف دستور پرداخت نشده', 1, 0, 3
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDeleteHavaleh';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aReprint', 'چاپ مجدد پرداخت', 1, 0, 4
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aReprint';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeletePay', 'حذف پرداخت', 1, 0, 5
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDeletePay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPayPic', 'مستندات', 1, 0, 6
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aPayPic';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteVariz', 'حذف از حساب اعتباري', 1, 0, 7
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDeleteVariz';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPayOther', 'پرداخت از حساب اعتباری', 1, 0, 8
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aPayOther';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentPrice', 'پرداخت مستقیم نقدی', 1, 0, 9
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDirectPaymentPrice';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentNoPrice', 'پرداخت مستقیم غیر نقدی', 1, 0, 10
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDirectPaymentNoPrice';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEditDirectPayment', 'ویرایش پرداخت مستقیم', 1, 0, 11
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aEditDirectPayment';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteDirectPayment', 'حذف پرداخت مستقیم', 1, 0, 12
  FROM Form WHERE FormName = 'PardakhtForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PardakhtForm' AND a.ActionName = 'aDeleteDirectPayment';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MosavabehPriceForm', 'پرداخت حواله نقدي', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aHavalehPay', 'صدور حواله', 1, 0, 1
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aHavalehPay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRepair', 'رفع مغایرت', 1, 0, 2
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aRepair';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteHavaleh', 'حذف حواله پرداخت نشده', 1, 0, 3
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aDeleteHavaleh';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aReprint', 'چاپ مجدد پرداخت', 1, 0, 4
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aReprint';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeletePay', 'حذف پرداخت', 1, 0, 5
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aDeletePay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPayPic', 'مستندات', 1, 0, 6
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aPayPic';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentPrice', 'پرداخت مستقیم نقدی', 1, 0, 7
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aDirectPaymentPrice';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteDirectPayment', 'حذف پرداخت مستقیم', 1, 0, 8
  FROM Form WHERE FormName = 'MosavabehPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehPriceForm' AND a.ActionName = 'aDeleteDirectPayment';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MosavabehNoPriceForm', 'پرداخت حواله غيرنقدي و حواله دارو', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aHavalehPay', 'صدور حواله', 1, 0, 1
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aHavalehPay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aRepair', 'رفع مغایرت', 1, 0, 2
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aRepair';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteHavaleh', 'حذف حواله پرداخت نشده', 1, 0, 3
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aDeleteHavaleh';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aReprint', 'چاپ مجدد پرداخت', 1, 0, 4
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aReprint';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeletePay', 'حذف پرداخت', 1, 0, 5
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aDeletePay';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPayPic', 'مستندات', 1, 0, 6
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aPayPic';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDirectPaymentNoPrice', 'پرداخت مستقیم غیرنقدی', 1, 0, 7
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aDirectPaymentNoPrice';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDeleteDirectPayment', 'حذف پرداخت مستقیم', 1, 0, 8
  FROM Form WHERE FormName = 'MosavabehNoPriceForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'MosavabehNoPriceForm' AND a.ActionName = 'aDeleteDirectPayment';
-- The remittance desks' own main-menu entries, under the main window's form.
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), 1, 'AMosavabehPrice', 'پرداخت حواله نقدي', 1, 0,
  (SELECT COALESCE(MAX(Sort), 0) + 1 FROM Action WHERE FormId = 1);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), ActionId, -1, 1
  FROM Action WHERE FormId = 1 AND ActionName = 'AMosavabehPrice';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), 1, 'AMosavabehNoPrice', 'پرداخت حواله غيرنقدي و حواله دارو', 1, 0,
  (SELECT COALESCE(MAX(Sort), 0) + 1 FROM Action WHERE FormId = 1);
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), ActionId, -1, 1
  FROM Action WHERE FormId = 1 AND ActionName = 'AMosavabehNoPrice';
