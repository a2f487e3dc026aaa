-- The bakery's two partners and its 100 shares, put in place in the dossier's accounting file by `kel_demo
-- sorties`, as the partner cards and the booklet's number of shares would give them: Marie Dupain, a natural
-- person under the flat-rate levy, 60 shares, current account 455100; "Holding Fournil", a legal person, 40 shares,
-- current account 455200. Run again, it replaces its own rows only.
DELETE FROM ASSOCIE WHERE ASS_CODE IN (1, 2);
INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_PRENOM, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE,
    ASS_PFU, ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI, ASS_NON_ASSOCIE) VALUES
  (1, 'DUPAIN', 'Marie', '455100', 0, 60, 0, 0, 1, 0, 0, 0, 0),
  (2, 'HOLDING FOURNIL', '', '455200', 1, 40, 0, 0, 0, 0, 0, 0, 0);
DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS' AND EC_MOIS = 0;
INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SNBACTIONS', 0, 100);
