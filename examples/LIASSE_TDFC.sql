-- The tax package's income statement 2052 of the forms year 2025 and its zone mapping, put in place by `kel_demo
-- sorties` in the installation's standard booklet base (C_PLAQVR.DB of the Base folder, copied for each user when
-- the booklet bases open), which delivers neither: its layout is examples/2052-1.VRE. The statement is sent to
-- the tax office and the management centre ("DO"), for every taxation, regime and chart; three zones of the form
-- take a grouping each, the amount of N: net turnover "FL" the firm's booklet statement's (PLAQUETTE_DEMO.sql,
-- 70), raw materials and other supplies bought "FU" (601, 602) and other purchases and external charges "FW"
-- (604 to 606, 61, 62: the electricity of 606100 among them) two groupings of their own, defined here. Run
-- again, it replaces its own rows only.
DELETE FROM ETAT WHERE ETA_CODE = 'C2052';
INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_TDFC, ETA_EDI, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_TYPE_DEST,
    ETA_TYPE_REPETABILITE, ETA_AN, ETA_MIL, ETA_DETAIL)
  VALUES ('C2052', 'Compte de résultat de l''exercice (2052)', '2052-1.VRE', '2052', 1, '*', '*', '*', '*', 'DO', 'N',
    '1', 0, 0);
DELETE FROM REGROUPEMENT WHERE REG_CODE IN ('DEMO_2052_FU', 'DEMO_2052_FW');
INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB, REG_FORMULE, REG_STAT, REG_NON_CONVERT, REG_REPRISE) VALUES
  ('DEMO_2052_FU', 'Achats de matières premières et autres approvisionnements', 'F[601...]+F[602...]', '', 0, 0),
  ('DEMO_2052_FW', 'Autres achats et charges externes', 'F[604...]+F[605...]+F[606...]+F[61...]+F[62...]', '', 0, 0);
DELETE FROM PARAMETRE_TDFC WHERE PT_MILLESIME = 2025 AND PT_ETAT_TDFC = '2052';
INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM, PT_CONTROLE, PT_SUITE)
  VALUES (2025, '2052', 'FL', 'DEMO_PROD', 'N', '', '', ''),
    (2025, '2052', 'FU', 'DEMO_2052_FU', 'N', '', '', ''),
    (2025, '2052', 'FW', 'DEMO_2052_FW', 'N', '', '', '');
