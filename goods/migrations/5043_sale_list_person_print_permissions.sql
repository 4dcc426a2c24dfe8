-- Permission rows of the sales list's goods-out print by person and its design (the first group keeps both).
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintOutKalaFolder', 'چاپ خروجی کالا به تفکیک', 1, 0, 7 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintOutKalaEditFolder', 'طراحی خروجی کالا به تفکیک', 1, 0, 8 FROM Form WHERE FormName = 'ShopOutListForm';
INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security)
  SELECT (SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction) + ROW_NUMBER() OVER (ORDER BY a.ActionId), a.ActionId, -1, 1
  FROM Action a JOIN Form f ON f.FormId = a.FormId
  WHERE f.FormName = 'ShopOutListForm' AND a.ActionName IN ('aPrintOutKalaFolder', 'aPrintOutKalaEditFolder');
