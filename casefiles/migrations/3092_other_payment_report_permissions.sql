-- Permission rows of the report of payments to persons without a case file. Keys are taken as
-- maximum plus one so these rows never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'OtherPersonReportForm', 'گزارش مالی', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrint', 'چاپ', 1, 0, 1 FROM Form WHERE FormName = 'OtherPersonReportForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'OtherPersonReportForm';
