-- Permission rows of the case-file and beneficiary reports. Keys are taken as maximum plus one so
-- these rows never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'FolderReportForm', 'گزارش از پرونده ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowfolder', 'نمایش پرونده', 1, 0, 1 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aExport', 'انتقال داده ها به اکسل', 1, 0, 2 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSendSms', 'ارسال پیامک', 1, 0, 3 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrintList', 'چاپ', 1, 0, 4 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrintListEdit', 'ویرایش چاپ', 1, 0, 5 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aCartPrint', 'چاپ کارت', 1, 0, 6 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aCartPrintEdit', 'ویرایش چاپ کارت', 1, 0, 7 FROM Form WHERE FormName = 'FolderReportForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'FolderReportForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'PersonReportForm', 'گزارش از مددجویان', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aShowFolder', 'نمایش پرونده', 1, 0, 1 FROM Form WHERE FormName = 'PersonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'AExport', 'انتقال داده ها به اکسل', 1, 0, 2 FROM Form WHERE FormName = 'PersonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSendSms', 'ارسال پیامک', 1, 0, 3 FROM Form WHERE FormName = 'PersonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrintList', 'چاپ', 1, 0, 4 FROM Form WHERE FormName = 'PersonReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrintListEdit', 'ویرایش چاپ', 1, 0, 5 FROM Form WHERE FormName = 'PersonReportForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'PersonReportForm';
