-- The dossier's generic interface for CAISSE2024.csv (the till's spreadsheet export): entries layout only,
-- ";" separated, ANSI code page, one heading line; journal, date (one field, JJ/MM/AAAA), piece, account,
-- label, debit, credit in fields 1 to 7; lines sorted, a new entry each time the lines balance. The batch runs the first interface
-- of the dossier (in code order) on any .TXT or .CSV file, so this script leaves it the only one.
DELETE FROM INTERFACE;
DELETE FROM INTERFACE_BALANCE;
DELETE FROM INTERFACE_ECRITURE;
INSERT INTO INTERFACE (INT_CODE, INT_LIB, INT_COMMENTAIRE, IB_CODE, IE_CODE, INT_TYPE_SEP, INT_FORMAT_WIN,
  INT_RAZ_FICHIERS, INT_CENT, INT_RADICAL, INT_SUPPR_ZERO, INT_TRONCAGE)
  VALUES ('CAISSE', 'Ventes de la caisse', 'Export tableur du logiciel de caisse', 0, 1, 'P', 1, 0, 0, 0, 0, 0);
INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_ENTETE, IE_JNL_POS, IE_ANNEE_POS, IE_FORMAT_DATE, IE_PIECE_POS,
  IE_CPT_POS, IE_INT_POS, IE_DEB_POS, IE_CRE_POS, IE_TRI, IE_RUPTURE_PIECE, IE_RUPTURE_SOLD_ZERO)
  VALUES (1, 1, 1, 2, 'JJ/MM/AAAA', 3, 4, 5, 6, 7, 1, 1, 1);
