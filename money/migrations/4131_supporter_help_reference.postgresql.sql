-- A help row names its supporter: a supporter with help rows cannot be deleted or rekeyed, and a
-- help row cannot name a supporter that is gone; a delete waits for a help row being written
-- meanwhile and is then refused. Help rows of older databases naming a supporter already deleted
-- are left as they are (NOT VALID).
ALTER TABLE KheiriehHelp ADD CONSTRAINT FK_KheiriehHelp_Kheirieh FOREIGN KEY (KheiriehId) REFERENCES Kheirieh (KheiriehId) NOT VALID;
