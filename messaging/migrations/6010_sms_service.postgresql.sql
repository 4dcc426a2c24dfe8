-- Providers, templates, options and placeholders of the text messages, and the claim a
-- workstation puts on a waiting message while it sends it.
CREATE TABLE SMSSamaneh (
  SMSSamanehId VARCHAR(50) NOT NULL PRIMARY KEY,
  SMSSamanehName VARCHAR(100) NOT NULL
);
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('SMSMelli', 'سامانه پیامک ملی');
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('SMSZarvenk', 'سامانه پیامک زرونک');
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('ArdinData', 'آردین دیتا');

ALTER TABLE SMSLine ADD CONSTRAINT FK_SMSLine_SMSSamaneh FOREIGN KEY (SMSSamanehId) REFERENCES SMSSamaneh (SMSSamanehId) NOT VALID;
