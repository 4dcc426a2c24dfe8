-- The shops' sale rows, as far as the case-file number dialog reads them: its recent-sale check
-- looks a case file's (or a person's without a case file) latest sale up by these two indexes.
-- The shops add their own lists' references when they come.
CREATE TABLE Sale (
  SaleNo BIGINT NOT NULL PRIMARY KEY,
  ID INTEGER NOT NULL DEFAULT 0,
  SaleDate VARCHAR(10),
  FolderId BIGINT REFERENCES Folder (FolderId),
  NationalCode VARCHAR(10) NOT NULL DEFAULT '',
  Year INTEGER,
  SaleStateId INTEGER,
  UserId INTEGER REFERENCES Users (UserId),
  SumFaktor BIGINT,
  PayFaktor BIGINT,
  PardakhtTypeId INTEGER,
  VosoolUserId INTEGER REFERENCES Users (UserId),
  Cmnt VARCHAR(150),
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100),
  ShopId INTEGER
);
CREATE INDEX IX_Sale_Folder ON Sale (FolderId, SaleDate);
CREATE INDEX IX_Sale_NationalCode ON Sale (NationalCode, SaleDate);

-- Permission rows of the four pickers. Keys are taken as maximum plus one so these rows never
-- clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'FolderSelectForm', 'جستجوی پرونده', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MadadjooSearchForm', 'جستجوی مددجو', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'GroupSearchForm', 'جستجوی گروه ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'GetFolderIdForm', 'شماره پرونده', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) FROM Action) + ROW_NUMBER() OVER (ORDER BY FormId), FormId, 'aSelect', 'انتخاب', 1, 0, 1
  FROM Form WHERE FormName IN ('FolderSelectForm', 'MadadjooSearchForm', 'GroupSearchForm');
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aOk', 'تایید', 1, 0, 1
  FROM Form WHERE FormName = 'GetFolderIdForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) FROM Action) + ROW_NUMBER() OVER (ORDER BY FormId), FormId, 'aReturn', 'بازگشت', 1, 0, 2
  FROM Form WHERE FormName IN ('FolderSelectForm', 'MadadjooSearchForm', 'GroupSearchForm', 'GetFolderIdForm');
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName IN ('FolderSelectForm', 'MadadjooSearchForm', 'GroupSearchForm', 'GetFolderIdForm');
