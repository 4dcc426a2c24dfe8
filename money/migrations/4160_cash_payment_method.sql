-- One-step sales store payment method 1: a new office has it named, as cash.
INSERT INTO PardakhtType (PardakhtTypeId, PardakhtTypeName)
  SELECT 1, 'نقدی' WHERE NOT EXISTS (SELECT 1 FROM PardakhtType WHERE PardakhtTypeId = 1);
