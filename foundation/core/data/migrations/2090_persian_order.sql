-- Persian alphabetical order: the PostgreSQL collation the lists order text by, and order twins of
-- the names the large lists sort, each with an index serving a sorted first page (see
-- db::orderTwinStatements).
${TEXT_ORDER};
${ORDER_TWINS(Folder, FolderId, Name, Family)};
${ORDER_TWINS(Person, Person_Code, Name, Family)};
