-- Permission rows of the sales list's daily sales print and its design (the first group keeps both).
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintSaleList', 'چاپ فروش روزانه', 1, 0, 5 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintSaleListEdit', 'طراحی فروش روزانه', 1, 0, 6 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName = 'ShopOutListForm' AND a.ActionName IN ('aPrintSaleList', 'aPrintSaleListEdit');
