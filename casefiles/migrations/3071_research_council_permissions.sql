-- Permission rows of the request report and of the research and counselling screens. Keys are
-- taken as maximum plus one so these rows never clash with other screens' rows.
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'RequestReportForm', 'گزارش از درخواست ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFilter', 'بارگذاری', 1, 0, 1 FROM Form WHERE FormName = 'RequestReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintReport', 'چاپ گزارش', 1, 0, 2 FROM Form WHERE FormName = 'RequestReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDesignReport', 'ویرایش گزارش', 1, 0, 3 FROM Form WHERE FormName = 'RequestReportForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ResearchListForm', 'ليست تحقيق ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'New', 'جديد', 1, 0, 1 FROM Form WHERE FormName = 'ResearchListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Edit', 'ويرايش', 1, 0, 2 FROM Form WHERE FormName = 'ResearchListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Delete', 'حذف', 1, 0, 3 FROM Form WHERE FormName = 'ResearchListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Detail', 'مشاهده تحقیق', 1, 0, 4 FROM Form WHERE FormName = 'ResearchListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrint', 'چاپ ليست', 1, 0, 5 FROM Form WHERE FormName = 'ResearchListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ResearchEditForm', 'اطلاعات تحقيق', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Save', 'ذخيره', 1, 0, 1 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Load', 'انتخاب تصوير', 1, 0, 2 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Clear', 'حذف تصوير', 1, 0, 3 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'AMaximize', 'بزرگنمايي تصوير', 1, 0, 4 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Load2', 'انتخاب تصوير', 1, 0, 5 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Clear2', 'حذف تصوير', 1, 0, 6 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Maximize2', 'بزرگنمايي تصوير', 1, 0, 7 FROM Form WHERE FormName = 'ResearchEditForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ResearchDetailForm', 'جزئيات ارزیابی', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'SickResearchForm', 'تحقیقات پرونده', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDetail', 'مشاهده تحقیق', 1, 0, 1 FROM Form WHERE FormName = 'SickResearchForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'ResearchReportForm', 'گزارش از تحقیق ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFilter', 'بارگذاری', 1, 0, 1 FROM Form WHERE FormName = 'ResearchReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintReport', 'چاپ گزارش', 1, 0, 2 FROM Form WHERE FormName = 'ResearchReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDesignReport', 'ویرایش گزارش', 1, 0, 3 FROM Form WHERE FormName = 'ResearchReportForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MohagheghListForm', 'محققان', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جديد', 1, 0, 1 FROM Form WHERE FormName = 'MohagheghListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ويرايش', 1, 0, 2 FROM Form WHERE FormName = 'MohagheghListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDelete', 'حذف', 1, 0, 3 FROM Form WHERE FormName = 'MohagheghListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MohagheghEditForm', 'اطلاعات محقق', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخيره', 1, 0, 1 FROM Form WHERE FormName = 'MohagheghEditForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'CouncilListForm', 'ليست مشاوره ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'New', 'جديد', 1, 0, 1 FROM Form WHERE FormName = 'CouncilListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Edit', 'ويرايش', 1, 0, 2 FROM Form WHERE FormName = 'CouncilListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Delete', 'حذف', 1, 0, 3 FROM Form WHERE FormName = 'CouncilListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Detail', 'جزئيات مشاوره', 1, 0, 4 FROM Form WHERE FormName = 'CouncilListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'APrint', 'چاپ ليست', 1, 0, 5 FROM Form WHERE FormName = 'CouncilListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'CouncilEditForm', 'اطلاعات مشاوره', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Save', 'ذخيره', 1, 0, 1 FROM Form WHERE FormName = 'CouncilEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Load', 'انتخاب تصوير', 1, 0, 2 FROM Form WHERE FormName = 'CouncilEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'Clear', 'حذف تصوير', 1, 0, 3 FROM Form WHERE FormName = 'CouncilEditForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'AMaximize', 'بزرگنمايي تصوير', 1, 0, 4 FROM Form WHERE FormName = 'CouncilEditForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'CouncilDetailForm', 'جزئيات مشاوره', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'SickCouncilForm', 'مشاورههاي پرونده', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDetail', 'مشاهده مشاوره', 1, 0, 1 FROM Form WHERE FormName = 'SickCouncilForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'CouncilReportForm', 'گزارش از مشاوره ها', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aFilter', 'بارگذاری', 1, 0, 1 FROM Form WHERE FormName = 'CouncilReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aPrintReport', 'چاپ گزارش', 1, 0, 2 FROM Form WHERE FormName = 'CouncilReportForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDesignReport', 'ویرایش گزارش', 1, 0, 3 FROM Form WHERE FormName = 'CouncilReportForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MoshaverListForm', 'مشاوران', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aNew', 'جديد', 1, 0, 1 FROM Form WHERE FormName = 'MoshaverListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aEdit', 'ويرايش', 1, 0, 2 FROM Form WHERE FormName = 'MoshaverListForm';
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aDelete', 'حذف', 1, 0, 3 FROM Form WHERE FormName = 'MoshaverListForm';
INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort)
  SELECT COALESCE(MAX(FormId), 0) + 1, 1, 'MoshaverEditForm', 'مشخصات مشاور', 0, COALESCE(MAX(FormId), 0) + 1 FROM Form;
INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, Sort)
  SELECT (SELECT COALESCE(MAX(ActionId), 0) + 1 FROM Action), FormId, 'aSave', 'ذخیره', 1, 0, 1 FROM Form WHERE FormName = 'MoshaverEditForm';
