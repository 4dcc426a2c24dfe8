CREATE TABLE KilledSeed (
  SeedId INTEGER NOT NULL PRIMARY KEY,
  SeedName VARCHAR(50)
);
INSERT INTO KilledSeed (SeedId, SeedName) VALUES (1, 'seed');
