-- The voucher report: its commands' permission rows (keys as maximum plus one, the first group
-- keeps every command), and the indexes its filters and summary read through.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'BonReportForm', 'گزارش از کالا برگ', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintBon', 'چاپ کالابرگ', 1, 0, 1 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintBonEdit', 'ویرایش چاپ کالابرگ', 1, 0, 2 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintGroup', 'چاپ کلی', 1, 0, 3 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintGroupEdit', 'ویرایش چاپ کلی', 1, 0, 4 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintList', 'چاپ جزئی', 1, 0, 5 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintListEdit', 'ویرایش چاپ جزئی', 1, 0, 6 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aExcel', 'ارسال داده ها به اکسل', 1, 0, 7 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSendSms', 'ارسال پیام کوتاه', 1, 0, 8 FROM Form WHERE FormName = 'BonReportForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName = 'BonReportForm';

-- Equal group, state and account read in key order (the first rows at once); the case file
-- beside them lets the summary count without reading the vouchers themselves.
CREATE INDEX IX_Bon_Group_Spend_Hesab ON Bon (BonGroupId, Spend, HesabId, BonId, FolderId);
CREATE INDEX IX_Bon_PrintDate ON Bon (PrintDate);
