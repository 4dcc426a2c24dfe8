-- Folded twins of the texts the case-file and person lists search, kept by the database, with
-- a substring index over them (see db::searchTwinStatements).
${SEARCH_TWINS(Folder, FolderId, Name, Family, HomeTel, FolderMobile, HomeAddress)};
${SEARCH_TWINS(Person, Person_Code, Name, Family, NatCode, Cell)};
