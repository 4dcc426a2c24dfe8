-- Permission rows of the sales list's commands (the first group keeps every command), and a
-- shop's sales of one user by date, the list's usual filter.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ShopOutListForm', 'لیست فاکتورهای خروجی فروشگاه', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFilter', 'نمایش', 1, 0, 1 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aMoreInfo', 'مشاهده جزییات', 1, 0, 2 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName = 'ShopOutListForm';

CREATE INDEX IX_Sale_ShopUserDate ON Sale (ShopId, UserId, SaleDate);
