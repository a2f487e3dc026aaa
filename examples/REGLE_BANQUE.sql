-- The dossier's allocation rule of bank statements for RELEVE202401.cfonb and RELEVE202402.ofx: every
-- operation whose label holds "FRAIS" goes to the bank charges account 627000, debits and credits alike, any
-- day, any amount. The other operations are left for the user to allocate.
DELETE FROM KEL_BANQUE_PARAM;
INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_LIB, KEL_PARAM_DR, KEL_PARAM_JOUR_MIN,
  KEL_PARAM_JOUR_MAX, KEL_PARAM_MT, KEL_PARAM_TOLERANCE, KEL_PARAM_REG_CODE, KEL_PARAM_REG_PARAM,
  KEL_PARAM_COPIER_LIB)
  VALUES (1, '627000', '*FRAIS*', '', 0, 0, 0, 0, 0, '', 0);
