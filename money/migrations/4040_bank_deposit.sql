-- The bank deposit list: one row per member and deposit date, written only by the deposit run.
CREATE TABLE tmpVariz (
  VarizId ${AUTOKEY},
  Person_Code BIGINT REFERENCES Person (Person_Code),
  Amount BIGINT,
  Date VARCHAR(10)
);
CREATE UNIQUE INDEX UX_tmpVariz_Date_Person ON tmpVariz (Date, Person_Code);
-- The run sums every member's lines of one year.
CREATE INDEX IX_Variz_Year_Person ON Variz (Year, Person_Code);

-- Permission rows of the deposit screen and the group payment. Keys are taken as maximum plus
-- one so these rows never clash with other screens' rows; the first group may use every action.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'VarizForm', 'واريز به حساب', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aVariz', 'واريز به حساب', 1, 0, 1
  FROM Form WHERE FormName = 'VarizForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'VarizForm' AND a.ActionName = 'aVariz';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrint', 'چاپ', 1, 0, 2
  FROM Form WHERE FormName = 'VarizForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'VarizForm' AND a.ActionName = 'aPrint';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aMellat', 'ساخت فايل بانك ملت', 1, 0, 3
  FROM Form WHERE FormName = 'VarizForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'VarizForm' AND a.ActionName = 'aMellat';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aMelli', 'ساخت فایل بانك ملی', 1, 0, 4
  FROM Form WHERE FormName = 'VarizForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'VarizForm' AND a.ActionName = 'aMelli';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'DirectPayGroupForm', 'پرداخت مستقيم گروهي', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFinal', 'تاييد نهايي و چاپ', 1, 0, 1
  FROM Form WHERE FormName = 'DirectPayGroupForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'DirectPayGroupForm' AND a.ActionName = 'aFinal';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFinalArzagh', 'تایید نهایی و چاپ به صورت ارزاق', 1, 0, 2
  FROM Form WHERE FormName = 'DirectPayGroupForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) + 1 FROM SecurityAction), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId WHERE f.FormName = 'DirectPayGroupForm' AND a.ActionName = 'aFinalArzagh';
