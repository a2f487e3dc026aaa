-- The firm's own booklet statement for dossier DEMO, put in place in the firm's booklet base (C_PLAQPERS.MDB of
-- the commons folder) by `kel_demo sorties`, as a user adds a statement and its groupings in the booklet's
-- parameters: the delivered booklet base holds none. A detail statement of one year printed over its layout
-- PLAQUETTE_DEMO.vre: for each grouping its title row (level 0) with its amount, then one row per account of
-- its formula's ranges (level 2); the result's title alone. A range's "-" inside the brackets turns its
-- accounts' rows as the grouping's (credits positive). Run again, it replaces its own rows only.
DELETE FROM ETAT_REGROUPEMENT WHERE ETA_CODE = 'DEMO_CRS';
DELETE FROM ETAT WHERE ETA_CODE = 'DEMO_CRS';
DELETE FROM REGROUPEMENT WHERE REG_CODE IN ('DEMO_PROD', 'DEMO_ACHATS', 'DEMO_EXT', 'DEMO_RES');
INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL, ETA_AN, ETA_MIL, ETA_EDI)
  VALUES ('DEMO_CRS', 'Compte de résultat simplifié', 'PLAQUETTE_DEMO.vre', 1, '1', 0, 0);
INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB, REG_FORMULE, REG_STAT, REG_NON_CONVERT, REG_REPRISE) VALUES
  ('DEMO_PROD', 'Production vendue', 'F[-70...]', '', 0, 0),
  ('DEMO_ACHATS', 'Achats consommés', 'F[60...]', '', 0, 0),
  ('DEMO_EXT', 'Services extérieurs', 'F[61...]+F[62...]', '', 0, 0),
  ('DEMO_RES', 'Résultat courant', 'R[DEMO_PROD]-R[DEMO_ACHATS]-R[DEMO_EXT]', '', 0, 0);
INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_BASE, ER_ORDRE) VALUES
  ('DEMO_CRS', 'DEMO_PROD', 0, '', 1), ('DEMO_CRS', 'DEMO_PROD', 2, '', 2),
  ('DEMO_CRS', 'DEMO_ACHATS', 0, '', 3), ('DEMO_CRS', 'DEMO_ACHATS', 2, '', 4),
  ('DEMO_CRS', 'DEMO_EXT', 0, '', 5), ('DEMO_CRS', 'DEMO_EXT', 2, '', 6),
  ('DEMO_CRS', 'DEMO_RES', 0, '', 7);
