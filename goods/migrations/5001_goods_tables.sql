-- The groups each shop sells (1 charity shop, 2 rations shop, 3 dowry shop): one row a pair, so
-- two workstations assigning one group to a shop at once cannot both store it.
CREATE TABLE ShopKalaGroup (
  ShopId INTEGER NOT NULL CHECK (ShopId IN (1, 2, 3)),
  KalaGroup_Code INTEGER NOT NULL REFERENCES KalaGroup (KalaGroup_Code),
  PRIMARY KEY (ShopId, KalaGroup_Code)
);
CREATE INDEX IX_ShopKalaGroup_Group ON ShopKalaGroup (KalaGroup_Code);

-- Ration packages and their lines; a good may stand twice in one package.
CREATE TABLE KalaListGroup (
  KalaListGroupId INTEGER NOT NULL PRIMARY KEY,
  Text VARCHAR(50)
);
CREATE TABLE KalaList (
  KalaListId INTEGER NOT NULL PRIMARY KEY,
  KalaId INTEGER REFERENCES Kala (Kala_Code),
  KalaListGroupId INTEGER REFERENCES KalaListGroup (KalaListGroupId),
  Number INTEGER
);
CREATE INDEX IX_KalaList_Group ON KalaList (KalaListGroupId);
CREATE INDEX IX_KalaList_Kala ON KalaList (KalaId);

-- The goods picker lists its matches by group, then name.
CREATE INDEX IX_Kala_GroupText ON Kala (KalaGroup_Code, Text);
