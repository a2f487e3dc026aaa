-- The dossier's VAT codes and the accounts that carry them, as a user sets them in the VAT settings and in the
-- chart of accounts: 1DEMOin brings neither, and none of its lines carries a VAT code. Bread and pastry are sold,
-- flour and dairy bought at 5,5 % ("TR"); catering is sold and the other purchases are bought at 20 % ("TN").
-- The collected VAT goes to the rate lines of the CA3 return (08 at 20 %, 09 at 5,5 %), the deductible VAT of
-- both codes to line 20 (other goods and services), the sales to line A1; every account declares its VAT on
-- debits. The bank charges 627000 bear no VAT and keep no code.
DELETE FROM TVA;
INSERT INTO TVA (TVA_ID, TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CPT_DEDUCTIBLE, TVA_CA3_COL, TVA_CA3_DED,
  TVA_CA12_COL, TVA_CA12_DED) VALUES
  (1, 'TN', 'Taux normal 20 %', 20, '445712', '445660', '08', '20', '', ''),
  (2, 'TR', 'Taux réduit 5,5 %', 5.5, '445711', '445660', '09', '20', '', '');
UPDATE COMPTE SET TVA_CODE = 'TN', CPT_TYPE_TVA = 'D', CPT_CA3 = 'A1' WHERE CPT_CODE = '706000';
UPDATE COMPTE SET TVA_CODE = 'TR', CPT_TYPE_TVA = 'D', CPT_CA3 = 'A1' WHERE CPT_CODE = '707000';
UPDATE COMPTE SET TVA_CODE = 'TR', CPT_TYPE_TVA = 'D' WHERE CPT_CODE IN ('601000', '601100');
UPDATE COMPTE SET TVA_CODE = 'TN', CPT_TYPE_TVA = 'D' WHERE CPT_CODE IN ('602600', '606100', '613200');
