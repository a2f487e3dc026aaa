-- The dossier's generic interface for BALANCE2023.csv (the previous accountant's balance): balance layout
-- only, ";" separated, ANSI code page, one heading line; account, title, debit, credit in fields 1 to 4. Its
-- take-over date, 31/12/2023, lies before the exercise: the balance becomes archived balances of December
-- 2023, no opening entry. The batch runs the first interface of the dossier, so this script leaves it the
-- only one.
DELETE FROM INTERFACE;
DELETE FROM INTERFACE_BALANCE;
DELETE FROM INTERFACE_ECRITURE;
INSERT INTO INTERFACE (INT_CODE, INT_LIB, INT_COMMENTAIRE, IB_CODE, IE_CODE, INT_TYPE_SEP, INT_FORMAT_WIN,
  INT_RAZ_FICHIERS, INT_CENT, INT_RADICAL, INT_SUPPR_ZERO, INT_TRONCAGE)
  VALUES ('BAL2023', 'Balance 2023', 'Balance de l''ancien cabinet', 1, 0, 'P', 1, 0, 0, 0, 0, 0);
INSERT INTO INTERFACE_BALANCE (IB_CODE, IB_ENTETE, IB_CPT_POS, IB_INT_POS, IB_DEB_N_POS, IB_CRE_N_POS,
  IB_DATE_IMPORT)
  VALUES (1, 1, 1, 2, 3, 4, '2023-12-31 00:00:00');
